/*
 * Makes a child X window for GL directly through Xlib, so GDK has no object for it and a global
 * GDK filter must pick out its Expose events. Create settles the server's errors before it builds
 * the object, which then owns the window and colormap. The filter lives exactly as long as the
 * object, and Place rereads the pane's area on each call.
 */
#include "platform/gtk/x11_gl_window.h"

#include "platform/gtk/x11_error_trap.h"

#include <gdk/gdkx.h>

namespace platform::gtk {

// NOTE: the window's background is None so the server never clears what GL drew.
std::unique_ptr<X11GlWindow> X11GlWindow::Create(GtkBackend& backend, GtkWidget* pane,
                                                 NativeHandle handle, const XVisualInfo& visual) {
  Display* display = backend.xDisplay();
  const PaneArea place = PaneAreaOf(pane);
  const GdkRectangle area = DeviceArea(place);
  const Window parent = gdk_x11_window_get_xid(place.parent);

  X11ErrorTrap trap(backend.gdkDisplay());
  XSetWindowAttributes attributes{};
  attributes.colormap = XCreateColormap(display, parent, visual.visual, AllocNone);
  attributes.background_pixmap = None;
  // Colormap and border are set explicitly because the defaults copy the parent's, which gives
  // BadMatch when the visual or depth differs.
  attributes.border_pixel = 0;
  attributes.event_mask = ExposureMask;
  const Window window = XCreateWindow(
      display, parent, area.x, area.y, static_cast<unsigned>(area.width),
      static_cast<unsigned>(area.height), 0, visual.depth, InputOutput, visual.visual,
      CWColormap | CWBackPixmap | CWBorderPixel | CWEventMask, &attributes);
  if (gtk_widget_get_mapped(pane)) XMapWindow(display, window);
  if (trap.End() != 0) {
    // Xlib picks IDs on the client side, so window is nonzero even when the server refused it;
    // this second trap absorbs the errors of destroying it.
    X11ErrorTrap cleanup(backend.gdkDisplay());
    if (window) XDestroyWindow(display, window);
    XFreeColormap(display, attributes.colormap);
    cleanup.End();
    return nullptr;
  }
  return std::unique_ptr<X11GlWindow>(
      new X11GlWindow(backend, pane, handle, window, attributes.colormap));
}

X11GlWindow::X11GlWindow(GtkBackend& backend, GtkWidget* pane, NativeHandle handle,
                         Window window, Colormap colormap)
    : backend_(backend), pane_(pane), handle_(handle), window_(window), colormap_(colormap) {
  // The filter holds this pointer, so removal must pass the same function and data.
  gdk_window_add_filter(nullptr, FilterExpose, this);
}

X11GlWindow::~X11GlWindow() {
  gdk_window_remove_filter(nullptr, FilterExpose, this);
  X11ErrorTrap trap(backend_.gdkDisplay());
  XDestroyWindow(backend_.xDisplay(), window_);
  XFreeColormap(backend_.xDisplay(), colormap_);
  trap.End();
}

void X11GlWindow::Place() {
  const GdkRectangle area = DeviceArea(PaneAreaOf(pane_));
  XMoveResizeWindow(backend_.xDisplay(), window_, area.x, area.y,
                    static_cast<unsigned>(area.width), static_cast<unsigned>(area.height));
}

void X11GlWindow::Show(bool shown) {
  if (shown) {
    XMapWindow(backend_.xDisplay(), window_);
  } else {
    XUnmapWindow(backend_.xDisplay(), window_);
  }
}

GdkFilterReturn X11GlWindow::FilterExpose(GdkXEvent* native, GdkEvent*, gpointer data) {
  const auto* event = static_cast<const XEvent*>(native);
  auto& self = *static_cast<X11GlWindow*>(data);
  if (event->type != Expose || event->xexpose.window != self.window_) return GDK_FILTER_CONTINUE;
  // Count is the number of Expose events still to follow: a series of 2, 1, 0 reports damage once.
  if (event->xexpose.count == 0)
    self.backend_.Report(self.handle_, [h = self.handle_](BackendEvents& e) { e.Damaged(h); });
  return GDK_FILTER_REMOVE;
}

}  // namespace platform::gtk
