#include "platform/gtk/display_choice.h"

#include <glib.h>
#include <wayland-client.h>

#include <cstring>

namespace platform::gtk {

DisplaysTried DisplaysFromEnvironment() {
  DisplaysTried tried;
  const char* backends = g_getenv("GDK_BACKEND");
  gchar** names = g_strsplit(backends && *backends ? backends : "*", ",", -1);
  for (gchar** name = names; *name; ++name) {
    const bool any = std::strcmp(*name, "*") == 0;
    const bool wayland = any || std::strcmp(*name, "wayland") == 0;
    const bool x11 = any || std::strcmp(*name, "x11") == 0;
    if (!tried.wayland && !tried.x11) tried.waylandFirst = wayland;
    tried.wayland |= wayland;
    tried.x11 |= x11;
  }
  g_strfreev(names);
  // GDK does not try Wayland without a runtime folder, where compositors put their sockets.
  const char* runtime = g_getenv("XDG_RUNTIME_DIR");
  if (!runtime || !*runtime) tried.wayland = tried.waylandFirst = false;
  tried.waylandName = g_getenv("WAYLAND_DISPLAY");
  tried.xName = g_getenv("DISPLAY");
  return tried;
}

// A connection of its own, closed again: GDK makes its own in gtk_init.
bool WaylandDisplayAnswers() {
  if (!DisplaysFromEnvironment().waylandFirst) return false;
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return false;
  wl_display_disconnect(display);
  return true;
}

}  // namespace platform::gtk
