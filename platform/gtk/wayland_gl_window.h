// GTK backend on Wayland: a pane's GL drawing surface. GTK keeps the frame's own
// wl_surface; the view's pictures go to a wl_surface of the pane's, a desynchronised
// subsurface of the frame's (its swaps do not wait for GTK's commits), kept over the pane:
// at the pane's place in the frame's surface, its size in device pixels with the window's
// scale as its buffer scale, and with an empty input region, so pointer and keys still go
// to GTK's widgets beneath it.
#pragma once

#include <memory>

typedef struct _GtkWidget GtkWidget;

struct wl_display;
struct wl_egl_window;
struct wl_subcompositor;
struct wl_subsurface;
struct wl_surface;

namespace platform::gtk {

// The display's wl_subcompositor, bound from its registry; null when the compositor has
// none. The caller destroys it (wl_subcompositor_destroy).
wl_subcompositor* BindSubcompositor(wl_display* display);
void DestroySubcompositor(wl_subcompositor* subcompositor);

class WaylandGlWindow {
 public:
  static std::unique_ptr<WaylandGlWindow> Create(GtkWidget* pane, wl_subcompositor* subcompositor);
  ~WaylandGlWindow();
  WaylandGlWindow(const WaylandGlWindow&) = delete;
  WaylandGlWindow& operator=(const WaylandGlWindow&) = delete;

  wl_egl_window* eglWindow() const { return eglWindow_; }
  wl_surface* surface() const { return surface_; }
  void Place();
  void Show(bool shown);

 private:
  WaylandGlWindow(GtkWidget* pane, wl_subcompositor* subcompositor, wl_surface* surface,
                  wl_egl_window* eglWindow);

  GtkWidget* pane_;
  wl_subcompositor* subcompositor_;
  wl_surface* surface_;
  wl_egl_window* eglWindow_;
  wl_subsurface* subsurface_ = nullptr;  // while shown: the frame's wl_surface is its parent
};

}  // namespace platform::gtk
