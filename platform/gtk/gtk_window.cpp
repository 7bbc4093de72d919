// GTK backend: frames (GtkWindow with menu bar and client area), panes (a drawing area
// filling the client area) and status bars, and the size, damage and close reports they
// produce.
#include "platform/gtk/gtk_platform.h"

#include <algorithm>

namespace platform::gtk {
namespace {

bool IsDefault(int value) { return value == kDefaultPosition; }

// Reports the new size when it differs from the last one reported for the window.
void ReportSizeIfChanged(NativeWindow& record, int cx, int cy) {
  if (record.destroying || (cx == record.reportedWidth && cy == record.reportedHeight)) return;
  record.reportedWidth = cx;
  record.reportedHeight = cy;
  record.backend->Report(record.handle,
                         [h = record.handle, cx, cy](BackendEvents& e) { e.Resized(h, cx, cy); });
}

gboolean OnFrameDelete(GtkWidget*, GdkEvent*, gpointer data) {
  auto& frame = *static_cast<FrameRecord*>(data);
  if (!frame.destroying)
    frame.backend->Report(frame.handle, [h = frame.handle](BackendEvents& e) { e.CloseRequested(h); });
  return TRUE;  // the core decides whether the window goes
}

// Client sizes are reported in device pixels, as X, GLX and the GL viewport count them:
// GTK lays out in logical units, each `scale` device pixels wide. A hidden frame is laid
// out only when it is realized early (a pane's GL surface needs the frame's X window
// before the frame shows, while bars are still to come), so sizes count from the layout
// that showing the frame makes.
void ReportDeviceSize(NativeWindow& record, GtkWidget* widget, int width, int height) {
  if (!gtk_widget_get_visible(gtk_widget_get_toplevel(widget))) return;
  const int scale = gtk_widget_get_scale_factor(widget);
  ReportSizeIfChanged(record, width * scale, height * scale);
}

void ReportAllocatedDeviceSize(NativeWindow& record, GtkWidget* widget) {
  ReportDeviceSize(record, widget, gtk_widget_get_allocated_width(widget),
                   gtk_widget_get_allocated_height(widget));
}

void OnFrameClientAllocate(GtkWidget* client, GdkRectangle* allocation, gpointer data) {
  auto& frame = *static_cast<FrameRecord*>(data);
  if (!frame.iconified) ReportDeviceSize(frame, client, allocation->width, allocation->height);
}

// A change of the desktop's scale keeps the logical layout, so no allocation follows.
void OnFrameClientScaleChanged(GObject*, GParamSpec*, gpointer data) {
  auto& frame = *static_cast<FrameRecord*>(data);
  if (!frame.iconified) ReportAllocatedDeviceSize(frame, frame.client);
}

// A minimised frame reports 0 x 0; restoring it reports its client size again.
gboolean OnFrameWindowState(GtkWidget*, GdkEventWindowState* event, gpointer data) {
  auto& frame = *static_cast<FrameRecord*>(data);
  if (!(event->changed_mask & GDK_WINDOW_STATE_ICONIFIED)) return FALSE;
  frame.iconified = (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0;
  if (frame.iconified) {
    ReportSizeIfChanged(frame, 0, 0);
  } else {
    ReportAllocatedDeviceSize(frame, frame.client);
  }
  return FALSE;
}

// The requested size is the outer size, decorations included. GTK sizes the client
// window, so once a window manager has framed it, shrink it by the frame; and keep it, on
// the monitor it opened on, within the work area, shrunk to it where it must be.
gboolean OnFrameMapped(GtkWidget* widget, GdkEvent*, gpointer data) {
  auto& frame = *static_cast<FrameRecord*>(data);
  if (frame.frameExtentsApplied) return FALSE;
  frame.frameExtentsApplied = true;
  KeepInWorkArea(GTK_WINDOW(widget), frame.requestedWidth, frame.requestedHeight);
  return FALSE;
}

gboolean OnFrameKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto& frame = *static_cast<FrameRecord*>(data);
  return frame.destroying ? FALSE : HandleAcceleratorKey(frame, *event);
}

void OnFrameRealize(GtkWidget*, gpointer data) { AttachFrameClock(*static_cast<FrameRecord*>(data)); }

void OnPaneAllocate(GtkWidget* area, GdkRectangle* allocation, gpointer data) {
  auto& pane = *static_cast<PaneRecord*>(data);
  if (pane.destroying) return;
  if (pane.surface) pane.surface->Place();
  ReportDeviceSize(pane, area, allocation->width, allocation->height);
}

void OnPaneScaleChanged(GObject*, GParamSpec*, gpointer data) {
  auto& pane = *static_cast<PaneRecord*>(data);
  if (pane.destroying) return;
  if (pane.surface) pane.surface->Place();
  ReportAllocatedDeviceSize(pane, pane.widget);
}

// The GL surface is not a child of the pane's GdkWindow, so it is shown and hidden here.
void OnPaneMap(GtkWidget*, gpointer data) {
  auto& pane = *static_cast<PaneRecord*>(data);
  if (!pane.destroying && pane.surface) pane.surface->Show(true);
}

void OnPaneUnmap(GtkWidget*, gpointer data) {
  auto& pane = *static_cast<PaneRecord*>(data);
  if (!pane.destroying && pane.surface) pane.surface->Show(false);
}

// NOTE: nothing is drawn here. The pane's pixels come from its GL surface, painted when
// the core dispatches the paint this report leads to.
gboolean OnPaneDraw(GtkWidget*, cairo_t*, gpointer data) {
  auto& pane = *static_cast<PaneRecord*>(data);
  if (!pane.destroying)
    pane.backend->Report(pane.handle, [h = pane.handle](BackendEvents& e) { e.Damaged(h); });
  return TRUE;
}

// Natural height of a visible child, for client sizes asked before the first layout.
int VisibleHeight(GtkWidget* widget) {
  if (!widget || !gtk_widget_get_visible(widget)) return 0;
  int minimum = 0;
  int natural = 0;
  gtk_widget_get_preferred_height(widget, &minimum, &natural);
  return natural;
}

}  // namespace

// NOTE: the pane's own GdkWindow is never made native. gdk_window_ensure_native (GTK
// 3.24) keeps a reference to the native part it creates that nothing releases, so that
// part outlives the GdkWindow and is lost once the window is finalized.
PaneArea PaneAreaOf(GtkWidget* pane) {
  GtkAllocation allocation;
  gtk_widget_get_allocation(pane, &allocation);
  PaneArea place{gtk_widget_get_parent_window(pane), allocation, 1};
  while (!gdk_window_has_native(place.parent)) {
    int x = 0;
    int y = 0;
    gdk_window_get_position(place.parent, &x, &y);
    place.area.x += x;
    place.area.y += y;
    place.parent = gdk_window_get_parent(place.parent);
  }
  place.scale = gdk_window_get_scale_factor(place.parent);
  return place;
}

GdkRectangle DeviceArea(const PaneArea& place) {
  return {place.area.x * place.scale, place.area.y * place.scale,
          std::max(1, place.area.width * place.scale), std::max(1, place.area.height * place.scale)};
}

std::unique_ptr<FrameRecord> GtkBackend::CreateFrame(const NativeWindowDesc& desc) {
  auto frame = std::make_unique<FrameRecord>();
  frame->kind = NativeKind::Frame;
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  frame->widget = window;
  gtk_window_set_title(GTK_WINDOW(window), desc.title.c_str());
  if (!IsDefault(desc.width) && !IsDefault(desc.height)) {
    frame->requestedWidth = desc.width;
    frame->requestedHeight = desc.height;
    // On a screen smaller than the request the window starts at the work area's size.
    const ScreenRect start = KeepWithinWorkArea({0, 0, desc.width, desc.height}, WorkAreaOf(GTK_WINDOW(window)));
    gtk_window_set_default_size(GTK_WINDOW(window), start.width, start.height);
  }
  if (!IsDefault(desc.x) && !IsDefault(desc.y)) gtk_window_move(GTK_WINDOW(window), desc.x, desc.y);
  if (desc.icon) SetWindowIcon(GTK_WINDOW(window), *desc.icon);

  frame->layout = CreateFrameLayout();
  gtk_container_add(GTK_CONTAINER(window), frame->layout);
  frame->accelerators = desc.accelerators;  // before the menu, whose items show their keys
  if (desc.menu) BuildMenuBar(*frame, *desc.menu);
  frame->client = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_box_pack_start(GTK_BOX(frame->layout), frame->client, TRUE, TRUE, 0);
  gtk_widget_show(frame->client);
  gtk_widget_show(frame->layout);

  FrameRecord* data = frame.get();
  g_signal_connect(window, "delete-event", G_CALLBACK(OnFrameDelete), data);
  g_signal_connect(window, "window-state-event", G_CALLBACK(OnFrameWindowState), data);
  g_signal_connect(window, "map-event", G_CALLBACK(OnFrameMapped), data);
  g_signal_connect(window, "key-press-event", G_CALLBACK(OnFrameKeyPress), data);
  g_signal_connect(window, "realize", G_CALLBACK(OnFrameRealize), data);
  g_signal_connect(frame->client, "size-allocate", G_CALLBACK(OnFrameClientAllocate), data);
  g_signal_connect(frame->client, "notify::scale-factor", G_CALLBACK(OnFrameClientScaleChanged), data);
  return frame;
}

std::unique_ptr<PaneRecord> GtkBackend::CreatePane(FrameRecord& frame) {
  auto pane = std::make_unique<PaneRecord>();
  pane->kind = NativeKind::Pane;
  pane->frame = frame.handle;
  GtkWidget* area = gtk_drawing_area_new();
  pane->widget = area;
  gtk_widget_set_hexpand(area, TRUE);
  gtk_widget_set_vexpand(area, TRUE);
  gtk_widget_set_can_focus(area, TRUE);
  gtk_box_pack_start(GTK_BOX(frame.client), area, TRUE, TRUE, 0);
  gtk_widget_show(area);
  g_signal_connect(area, "size-allocate", G_CALLBACK(OnPaneAllocate), pane.get());
  g_signal_connect(area, "notify::scale-factor", G_CALLBACK(OnPaneScaleChanged), pane.get());
  g_signal_connect(area, "draw", G_CALLBACK(OnPaneDraw), pane.get());
  g_signal_connect(area, "map", G_CALLBACK(OnPaneMap), pane.get());
  g_signal_connect(area, "unmap", G_CALLBACK(OnPaneUnmap), pane.get());
  return pane;
}

std::unique_ptr<StatusBarRecord> GtkBackend::CreateStatusBar(FrameRecord& frame) {
  auto bar = std::make_unique<StatusBarRecord>();
  bar->kind = NativeKind::StatusBar;
  bar->frame = frame.handle;
  bar->widget = CreateStatusBarWidget();
  gtk_box_pack_end(GTK_BOX(frame.client), bar->widget, FALSE, FALSE, 0);
  gtk_widget_show(bar->widget);
  return bar;
}

NativeHandle GtkBackend::CreateNativeWindow(const NativeWindowDesc& desc) {
  if (desc.kind == NativeKind::Frame) return Register(CreateFrame(desc));
  FrameRecord* frame = FindFrame(desc.parent);
  if (!frame) return 0;
  if (desc.kind == NativeKind::Pane) return Register(CreatePane(*frame));
  return Register(CreateStatusBar(*frame));
}

// Children go before their frame; a pane's GL surface before its widget.
void GtkBackend::DestroyNativeWindow(NativeHandle window) {
  NativeWindow* record = Find(window);
  if (!record) return;
  if (record->kind == NativeKind::Frame) {
    std::vector<NativeHandle> children;
    for (const auto& [handle, child] : windows_) {
      if (child->frame == window && handle != window) children.push_back(handle);
    }
    for (NativeHandle child : children) DestroyNativeWindow(child);
  }
  record->destroying = true;
  if (record->kind == NativeKind::Pane) static_cast<PaneRecord*>(record)->surface.reset();
  if (record->kind == NativeKind::Frame) DetachFrameClock(*static_cast<FrameRecord*>(record));
  gtk_widget_destroy(record->widget);
  windows_.erase(window);
}

void GtkBackend::ShowNativeWindow(NativeHandle window, bool show) {
  NativeWindow* record = Find(window);
  if (!record) return;
  if (show) {
    gtk_widget_show(record->widget);
  } else {
    gtk_widget_hide(record->widget);
  }
}

void GtkBackend::SetWindowTitle(NativeHandle window, const std::string& title) {
  if (FrameRecord* frame = FindFrame(window)) {
    gtk_window_set_title(GTK_WINDOW(frame->widget), title.c_str());
  } else if (PaneRecord* pane = FindPane(window)) {
    atk_object_set_name(gtk_widget_get_accessible(pane->widget), title.c_str());
  }
}

void GtkBackend::SetAccessibleDescription(NativeHandle window, const std::string& description) {
  if (PaneRecord* pane = FindPane(window))
    atk_object_set_description(gtk_widget_get_accessible(pane->widget), description.c_str());
}

// The size last reported, in device pixels; before the first layout, the size the layout
// will give: the frame's requested size less its menu bar, less the status bar for the
// pane, times the scale.
void GtkBackend::GetClientSize(NativeHandle window, int& cx, int& cy) {
  cx = 0;
  cy = 0;
  NativeWindow* record = Find(window);
  if (!record) return;
  if (record->reportedWidth >= 0) {
    cx = record->reportedWidth;
    cy = record->reportedHeight;
    return;
  }
  FrameRecord* frame = FindFrame(record->frame);
  if (!frame) return;
  gtk_window_get_default_size(GTK_WINDOW(frame->widget), &cx, &cy);
  cx = std::max(cx, 0);
  cy = std::max(cy - VisibleHeight(frame->menuBar), 0);
  if (record->kind == NativeKind::Pane) {
    for (const auto& [handle, child] : windows_) {
      if (child->frame == frame->handle && child->kind == NativeKind::StatusBar)
        cy = std::max(cy - VisibleHeight(child->widget), 0);
    }
  }
  const int scale = gtk_widget_get_scale_factor(record->widget);
  cx *= scale;
  cy *= scale;
}

}  // namespace platform::gtk
