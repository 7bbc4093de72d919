// What the program says when it finds no X display to open: in the program's language,
// with the display it tried, and that Xwayland provides one on a Wayland desktop (the
// program draws through GLX, so it always needs X).
#pragma once

#include <string>

namespace platform::gtk {

// display: the value of DISPLAY, or nullptr when it is not set.
std::string NoDisplayMessage(const char* display);

}  // namespace platform::gtk
