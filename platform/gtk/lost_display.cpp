#include "platform/gtk/lost_display.h"

#include "platform/gtk/no_display_message.h"

#include <gdk/gdkwayland.h>
#include <gdk/gdkx.h>
#include <poll.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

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
// connection is broken (closed by the compositor, or in error) is that one: the user gets
// ours in its place.
bool ConnectionBroken(wl_display* display) {
  pollfd connection{wl_display_get_fd(display), 0, 0};
  return wl_display_get_error(display) != 0 ||
         (poll(&connection, 1, 0) == 1 && (connection.revents & (POLLHUP | POLLERR)));
}

// GDK logs through GLib's structured log; every other message goes on to GLib's writer.
GdkDisplay* waylandDisplay = nullptr;

GLogWriterOutput WriteLog(GLogLevelFlags level, const GLogField* fields, gsize count, gpointer data) {
  const bool fromGdk = std::any_of(fields, fields + count, [](const GLogField& field) {
    return std::strcmp(field.key, "GLIB_DOMAIN") == 0 && field.length < 0 &&
           std::strcmp(static_cast<const char*>(field.value), "Gdk") == 0;
  });
  if (fromGdk && ConnectionBroken(gdk_wayland_display_get_wl_display(waylandDisplay))) {
    const char* name = g_getenv("WAYLAND_DISPLAY");
    Report(DisplayKind::Wayland, name && *name ? name : "wayland-0");
    _exit(1);
  }
  return g_log_writer_default(level, fields, count, data);
}

}  // namespace

void EndOnLostDisplay(GdkDisplay* display) {
  if (GDK_IS_WAYLAND_DISPLAY(display)) {
    waylandDisplay = display;
    g_log_set_writer_func(WriteLog, nullptr, nullptr);
  } else {
    gdkIOErrorHandler = XSetIOErrorHandler(OnXConnectionLost);
  }
}

}  // namespace platform::gtk
