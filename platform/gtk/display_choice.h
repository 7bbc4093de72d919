// Which displays GDK tries, as the environment decides: GDK_BACKEND lists backends in the
// order GDK tries them ("*", or no list, is every backend in GDK's own order, Wayland
// before X11), GDK tries no Wayland display without XDG_RUNTIME_DIR; WAYLAND_DISPLAY and
// DISPLAY name the displays.
#pragma once

namespace platform::gtk {

struct DisplaysTried {
  bool wayland = false;
  const char* waylandName = nullptr;  // WAYLAND_DISPLAY, or nullptr when it is not set
  bool x11 = false;
  const char* xName = nullptr;        // DISPLAY, or nullptr when it is not set
  bool waylandFirst = false;          // Wayland is tried before X11
};

DisplaysTried DisplaysFromEnvironment();

// Whether GDK will open a Wayland display: it is tried first and a compositor answers.
bool WaylandDisplayAnswers();

}  // namespace platform::gtk
