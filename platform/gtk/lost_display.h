// When the display goes away under the running program (the X server ends, the Wayland
// compositor ends or drops the connection), GDK ends the program with status 1, saying
// why only in its debug output or in English; the user gets the lost-display message in
// the program's language on standard error instead, and the same status.
#pragma once

#include <gdk/gdk.h>

namespace platform::gtk {

void EndOnLostDisplay(GdkDisplay* display);

}  // namespace platform::gtk
