// What the program says on standard error about its X display, in the program's language:
// that it finds none to open, with the display it tried, and that Xwayland provides one
// on a Wayland desktop (the program draws through GLX, so it always needs X); or that the
// connection to it was lost.
#pragma once

#include <string>

namespace platform::gtk {

// display: the value of DISPLAY, or nullptr when it is not set.
std::string NoDisplayMessage(const char* display);
// display: the name of the display whose connection broke.
std::string LostDisplayMessage(const char* display);

}  // namespace platform::gtk
