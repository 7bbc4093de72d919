// GTK backend: the frame's layout box (menu bar, then the client area), which is never
// laid out below its smallest size. The frame's smallest size is what its bars need, and
// GTK gives it to the window manager as the window's minimum size, as Windows gives its
// windows a minimum tracking size. Nothing holds a window to it where no window manager
// runs: the window can still be sized smaller from outside, and GTK asks to be sized back
// only when its own size request changes, so the window may stay smaller. The box is then
// laid out at its smallest size, cut off by the window, where its boxes would share out
// less room than their children need (which GTK's boxes refuse with a critical warning).
#include "platform/gtk/gtk_platform.h"

#include <algorithm>

namespace platform::gtk {
namespace {

struct FrameLayout {
  GtkBox parent;
};
struct FrameLayoutClass {
  GtkBoxClass parent;
};

GType frame_layout_get_type();
G_DEFINE_TYPE(FrameLayout, frame_layout, GTK_TYPE_BOX)

void AllocateAtLeastTheSmallestSize(GtkWidget* widget, GtkAllocation* allocation) {
  GtkAllocation atLeast = *allocation;
  int minimumWidth = 0;
  gtk_widget_get_preferred_width(widget, &minimumWidth, nullptr);
  atLeast.width = std::max(atLeast.width, minimumWidth);
  int minimumHeight = 0;
  gtk_widget_get_preferred_height_for_width(widget, atLeast.width, &minimumHeight, nullptr);
  atLeast.height = std::max(atLeast.height, minimumHeight);
  GTK_WIDGET_CLASS(frame_layout_parent_class)->size_allocate(widget, &atLeast);
}

void frame_layout_class_init(FrameLayoutClass* klass) {
  GTK_WIDGET_CLASS(klass)->size_allocate = AllocateAtLeastTheSmallestSize;
}
void frame_layout_init(FrameLayout*) {}

}  // namespace

GtkWidget* CreateFrameLayout() {
  return GTK_WIDGET(g_object_new(frame_layout_get_type(), "orientation", GTK_ORIENTATION_VERTICAL,
                                 "spacing", 0, nullptr));
}

}  // namespace platform::gtk
