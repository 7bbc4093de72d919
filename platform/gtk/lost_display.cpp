#include "platform/gtk/lost_display.h"

#include "platform/gtk/no_display_message.h"

#include <gdk/gdkwayland.h>
#include <gdk/gdkx.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cstdio>
#include <string>

namespace platform::gtk {
namespace {

void Report(DisplayKind kind, const char* name) {
  std::fprintf(stderr, "%s: %s\n", g_get_prgname(), LostDisplayMessage(kind, name).c_str());
}

// X11: Xlib calls the I/O error handler once the connection breaks; GDK's own handler
// then exits, so it runs after the report (GDK's says nothing outside its debug output).
XIOErrorHandler gdkIOErrorHandler = nullptr;

int OnXConnectionLost(Display* display) {
  Report(DisplayKind::X11, DisplayString(display));
  if (gdkIOErrorHandler) gdkIOErrorHandler(display);
  _exit(1);
}

// Wayland: GDK logs a message of its own and exits, from whichever of its calls met the
// broken connection first (reading, dispatching, flushing). A message of GDK's while the
// connection is broken (closed by the compositor, or in error) is that one.
bool ConnectionBroken(wl_display* display) {
  pollfd connection{wl_display_get_fd(display), 0, 0};
  return wl_display_get_error(display) != 0 ||
         (poll(&connection, 1, 0) == 1 && (connection.revents & (POLLHUP | POLLERR)));
}

void OnGdkMessage(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer data) {
  auto* display = static_cast<GdkDisplay*>(data);
  if (ConnectionBroken(gdk_wayland_display_get_wl_display(display))) {
    const char* name = g_getenv("WAYLAND_DISPLAY");
    Report(DisplayKind::Wayland, name && *name ? name : "wayland-0");
    _exit(1);
  }
  g_log_default_handler(domain, level, message, nullptr);
}

}  // namespace

void EndOnLostDisplay(GdkDisplay* display) {
  if (GDK_IS_WAYLAND_DISPLAY(display)) {
    g_log_set_handler("Gdk", G_LOG_LEVEL_MESSAGE, OnGdkMessage, display);
  } else {
    gdkIOErrorHandler = XSetIOErrorHandler(OnXConnectionLost);
  }
}

}  // namespace platform::gtk
