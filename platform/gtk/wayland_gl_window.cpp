#include "platform/gtk/gtk_platform.h"

#include "platform/gtk/wayland_gl_window.h"

#include <gdk/gdkwayland.h>
#include <wayland-client.h>
#include <wayland-egl.h>

#include <cstring>

namespace platform::gtk {
namespace {

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  if (std::strcmp(interface, wl_subcompositor_interface.name) != 0) return;
  *static_cast<wl_subcompositor**>(data) = static_cast<wl_subcompositor*>(
      wl_registry_bind(registry, name, &wl_subcompositor_interface, 1));
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemove};

}  // namespace

// NOTE: the registry is read on a queue of its own, so GDK's dispatch of the display's
// default queue never sees its events.
wl_subcompositor* BindSubcompositor(wl_display* display) {
  wl_event_queue* queue = wl_display_create_queue(display);
  auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
  wl_registry* registry = wl_display_get_registry(wrapper);
  wl_subcompositor* subcompositor = nullptr;
  wl_registry_add_listener(registry, &kRegistryListener, &subcompositor);
  wl_display_roundtrip_queue(display, queue);
  if (subcompositor) wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(subcompositor), nullptr);
  wl_registry_destroy(registry);
  wl_proxy_wrapper_destroy(wrapper);
  wl_event_queue_destroy(queue);
  return subcompositor;
}

void DestroySubcompositor(wl_subcompositor* subcompositor) {
  if (subcompositor) wl_subcompositor_destroy(subcompositor);
}

std::unique_ptr<WaylandGlWindow> WaylandGlWindow::Create(GtkWidget* pane,
                                                         wl_subcompositor* subcompositor) {
  wl_compositor* compositor = gdk_wayland_display_get_wl_compositor(gtk_widget_get_display(pane));
  if (!subcompositor || !compositor) return nullptr;
  wl_surface* surface = wl_compositor_create_surface(compositor);
  wl_region* nothing = wl_compositor_create_region(compositor);
  wl_surface_set_input_region(surface, nothing);
  wl_region_destroy(nothing);
  const PaneArea place = PaneAreaOf(pane);
  const GdkRectangle device = DeviceArea(place);
  wl_surface_set_buffer_scale(surface, place.scale);
  wl_egl_window* eglWindow = wl_egl_window_create(surface, device.width, device.height);
  if (!eglWindow) {
    wl_surface_destroy(surface);
    return nullptr;
  }
  auto window = std::unique_ptr<WaylandGlWindow>(
      new WaylandGlWindow(pane, subcompositor, surface, eglWindow));
  if (gtk_widget_get_mapped(pane)) window->Show(true);
  return window;
}

WaylandGlWindow::WaylandGlWindow(GtkWidget* pane, wl_subcompositor* subcompositor,
                                 wl_surface* surface, wl_egl_window* eglWindow)
    : pane_(pane), subcompositor_(subcompositor), surface_(surface), eglWindow_(eglWindow) {}

WaylandGlWindow::~WaylandGlWindow() {
  Show(false);
  wl_egl_window_destroy(eglWindow_);
  wl_surface_destroy(surface_);
}

// The size and scale take effect with the next swap, the position with the frame's next
// commit (GTK commits the frame after every layout).
void WaylandGlWindow::Place() {
  const PaneArea place = PaneAreaOf(pane_);
  const GdkRectangle device = DeviceArea(place);
  wl_egl_window_resize(eglWindow_, device.width, device.height, 0, 0);
  wl_surface_set_buffer_scale(surface_, place.scale);
  if (subsurface_) wl_subsurface_set_position(subsurface_, place.area.x, place.area.y);
}

// NOTE: GDK gives a frame a new wl_surface each time it is shown again, so the subsurface
// is made on the frame's surface of the moment when the pane is mapped, and destroyed when
// it is unmapped (which hides it at once).
void WaylandGlWindow::Show(bool shown) {
  if (!shown) {
    if (subsurface_) wl_subsurface_destroy(subsurface_);
    subsurface_ = nullptr;
    return;
  }
  if (subsurface_) return;
  GdkWindow* frame = gtk_widget_get_window(gtk_widget_get_toplevel(pane_));
  wl_surface* parent = frame ? gdk_wayland_window_get_wl_surface(frame) : nullptr;
  if (!parent) return;
  subsurface_ = wl_subcompositor_get_subsurface(subcompositor_, surface_, parent);
  wl_subsurface_set_desync(subsurface_);
  Place();
  gtk_widget_queue_draw(pane_);
}

}  // namespace platform::gtk
