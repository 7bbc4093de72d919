// GTK backend on X11: a pane's GL drawing surface, an X window with the pixel format's
// visual (an X window's visual is fixed when it is made), a child of the frame's X window
// kept at the pane's place and size and mapped while the pane is. Its Expose events
// report damage of the pane; GDK never sees them.
#pragma once

#include "platform/gtk/gtk_platform.h"

#include <X11/Xutil.h>

#include <memory>

namespace platform::gtk {

class X11GlWindow {
 public:
  // Null when the X server refuses the window.
  static std::unique_ptr<X11GlWindow> Create(GtkBackend& backend, GtkWidget* pane,
                                             NativeHandle handle, const XVisualInfo& visual);
  ~X11GlWindow();
  X11GlWindow(const X11GlWindow&) = delete;
  X11GlWindow& operator=(const X11GlWindow&) = delete;

  Window xid() const { return window_; }
  void Place();
  void Show(bool shown);

 private:
  X11GlWindow(GtkBackend& backend, GtkWidget* pane, NativeHandle handle, Window window,
              Colormap colormap);
  static GdkFilterReturn FilterExpose(GdkXEvent* native, GdkEvent*, gpointer data);

  GtkBackend& backend_;
  GtkWidget* pane_;
  NativeHandle handle_;
  Window window_;
  Colormap colormap_;
};

}  // namespace platform::gtk
