// GTK backend: the work area of the monitor a window opens on, and keeping a shown window
// (its window manager's frame included) within it.
#include "platform/gtk/gtk_platform.h"

#include <algorithm>

namespace platform::gtk {
namespace {

ScreenRect ToScreenRect(const GdkRectangle& r) { return {r.x, r.y, r.width, r.height}; }

// The monitor a window is on; for one not shown yet, its owner's; else the primary one.
GdkMonitor* MonitorOf(GtkWindow* window) {
  GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window));
  // The walk starts at the window itself and follows the transient-for links upwards; the first
  // link that is mapped decides. A realized but unmapped one is passed over, since it is not on
  // any monitor yet.
  for (GtkWindow* w = window; w; w = gtk_window_get_transient_for(w)) {
    GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(w));
    if (gdkWindow && gtk_widget_get_mapped(GTK_WIDGET(w)))
      return gdk_display_get_monitor_at_window(display, gdkWindow);
  }
  if (GdkMonitor* primary = gdk_display_get_primary_monitor(display)) return primary;
  // A display may report no primary monitor, so the first one stands in. With no monitors this is
  // null, which WorkAreaOf checks for.
  return gdk_display_get_monitor(display, 0);
}

gboolean OnMappedKeepInWorkArea(GtkWidget* widget, GdkEvent*, gpointer) {
  // The zeros ask for the outer size to be measured from the window; returning FALSE lets other
  // map-event handlers run.
  KeepInWorkArea(GTK_WINDOW(widget), 0, 0);
  return FALSE;
}

}  // namespace

ScreenRect WorkAreaOf(GtkWindow* window) {
  GdkMonitor* monitor = MonitorOf(window);
  if (!monitor) return {0, 0, 0, 0};
  GdkRectangle area;
  gdk_monitor_get_workarea(monitor, &area);
  return ToScreenRect(area);
}

void FrameDecorations(GtkWindow* window, int& width, int& height) {
  if (OnWayland(GTK_WIDGET(window))) {
    ClientSideDecorations(window, width, height);
  } else {
    X11FrameExtents(gtk_widget_get_window(GTK_WIDGET(window)), width, height);
  }
}

// NOTE: on Wayland the window GDK makes holds the shadow GTK draws around it as well.
void ContentSize(GtkWindow* window, int& width, int& height) {
  if (OnWayland(GTK_WIDGET(window))) {
    gtk_window_get_size(window, &width, &height);
    return;
  }
  GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(window));
  width = gdk_window_get_width(gdkWindow);
  height = gdk_window_get_height(gdkWindow);
}

// Positive outer sizes replace the measured ones; zero or less means content plus decorations. For
// example, content 1000 high with 40 of decorations gives an outer height of 1040; if that is cut
// to 1000, the content is resized to 960.
void KeepInWorkArea(GtkWindow* window, int outerWidth, int outerHeight) {
  GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(window));
  if (!gdkWindow) return;
  int decorationWidth = 0;
  int decorationHeight = 0;
  FrameDecorations(window, decorationWidth, decorationHeight);
  int width = 0;
  int height = 0;
  ContentSize(window, width, height);
  GdkRectangle outer;
  // Only the position is kept from this call; the size is overwritten just below.
  gdk_window_get_frame_extents(gdkWindow, &outer);
  outer.width = outerWidth > 0 ? outerWidth : width + decorationWidth;
  outer.height = outerHeight > 0 ? outerHeight : height + decorationHeight;
  const ScreenRect kept = KeepWithinWorkArea(ToScreenRect(outer), WorkAreaOf(window));
  // GTK takes only positive sizes in a resize, so decorations larger than the kept area still
  // leave 1.
  const int keptWidth = std::max(1, kept.width - decorationWidth);
  const int keptHeight = std::max(1, kept.height - decorationHeight);
  if (keptWidth != width || keptHeight != height) gtk_window_resize(window, keptWidth, keptHeight);
  if (kept.x != outer.x || kept.y != outer.y) gtk_window_move(window, kept.x, kept.y);
}

// A window that is not shown yet has no frame to measure, so its mapped owner's frame serves as
// the estimate; without one both values stay 0.
void OwnerDecorations(GtkWindow* window, int& width, int& height) {
  width = height = 0;
  GtkWindow* owner = gtk_window_get_transient_for(window);
  if (owner && gtk_widget_get_mapped(GTK_WIDGET(owner))) FrameDecorations(owner, width, height);
}

void ScrollContentWhereTooLarge(GtkDialog* dialog) {
  GtkWindow* window = GTK_WINDOW(dialog);
  int decorationWidth = 0;
  int decorationHeight = 0;
  OwnerDecorations(window, decorationWidth, decorationHeight);
  GtkRequisition minimum;
  // The minimum is what counts here: GTK will not make the dialog smaller than that, whereas a
  // scroller lets its content be cut off.
  gtk_widget_get_preferred_size(GTK_WIDGET(dialog), &minimum, nullptr);
  if (FitsWorkArea(minimum.width + decorationWidth, minimum.height + decorationHeight, WorkAreaOf(window)))
    return;
  GtkWidget* area = gtk_dialog_get_content_area(dialog);
  GList* children = gtk_container_get_children(GTK_CONTAINER(area));
  GtkWidget* content = children ? GTK_WIDGET(children->data) : nullptr;
  // This frees only the list; the child still belongs to the content area.
  g_list_free(children);
  if (!content) return;
  GtkScrolledWindow* scroller = MoveIntoScroller(content);
  // Without these two settings the scroller would ask for little more than its own minimum, and
  // the dialog would open far smaller than its content.
  gtk_scrolled_window_set_propagate_natural_width(scroller, TRUE);
  gtk_scrolled_window_set_propagate_natural_height(scroller, TRUE);
}

// The widget's parent must be a GtkBox, as the position property and the repacking depend on it.
GtkScrolledWindow* MoveIntoScroller(GtkWidget* widget) {
  GtkWidget* box = gtk_widget_get_parent(widget);
  int position = 0;
  // Read before the removal, because the position belongs to the box's record of this child.
  gtk_container_child_get(GTK_CONTAINER(box), widget, "position", &position, nullptr);
  GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
  // Removing the widget drops the box's reference, which may be the last; this one keeps it alive
  // until the scroller holds its own.
  g_object_ref(widget);
  gtk_container_remove(GTK_CONTAINER(box), widget);
  gtk_container_add(GTK_CONTAINER(scroller), widget);
  g_object_unref(widget);
  gtk_box_pack_start(GTK_BOX(box), scroller, TRUE, TRUE, 0);
  // Packing puts the scroller after its siblings, so it is moved back to the widget's old place.
  gtk_box_reorder_child(GTK_BOX(box), scroller, position);
  gtk_widget_show(scroller);
  return GTK_SCROLLED_WINDOW(scroller);
}

void KeepInWorkAreaWhenMapped(GtkWindow* window) {
  g_signal_connect(window, "map-event", G_CALLBACK(OnMappedKeepInWorkArea), nullptr);
}

}  // namespace platform::gtk
