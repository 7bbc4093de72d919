// GTK backend: the status bar, a row of panes. Pane 0 stretches and shows the message
// text; the indicator panes keep a fixed width and look sunken.
#include "platform/gtk/gtk_platform.h"

#include <algorithm>

namespace platform::gtk {
namespace {

int TextWidth(GtkWidget* label, const std::string& text) {
  PangoLayout* layout = gtk_widget_create_pango_layout(label, text.c_str());
  int width = 0;
  pango_layout_get_pixel_size(layout, &width, nullptr);
  g_object_unref(layout);
  return width;
}

// The width of `chars` average capital letters, or of the pane's own text where that is
// wider, in the label's font: the pane keeps this width whether it shows its text or not.
int IndicatorWidth(GtkWidget* label, const StatusPane& pane) {
  const int capitals = TextWidth(label, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  return std::max((capitals * pane.minWidthChars + 25) / 26, TextWidth(label, pane.fitText));
}

// NOTE: the frame around an indicator is drawn by GTK's "frame" CSS node; an inset
// shadow is GTK's sunken look.
GtkWidget* CreateIndicatorPane(GtkWidget* label, const StatusPane& pane) {
  GtkWidget* frame = gtk_frame_new(nullptr);
  gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_IN);
  gtk_widget_set_size_request(label, IndicatorWidth(label, pane), -1);
  gtk_widget_set_margin_start(label, 3);
  gtk_widget_set_margin_end(label, 3);
  gtk_container_add(GTK_CONTAINER(frame), label);
  return frame;
}

GtkWidget* CreateMessagePane(GtkWidget* label) {
  gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
  gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
  gtk_widget_set_hexpand(label, TRUE);
  gtk_widget_set_margin_start(label, 3);
  return label;
}

}  // namespace

GtkWidget* CreateStatusBarWidget() {
  GtkWidget* bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 2);
  gtk_widget_set_margin_top(bar, 2);
  gtk_widget_set_margin_bottom(bar, 2);
  gtk_widget_set_margin_end(bar, 2);
  // Assistive technologies see the box of panes as what it is: a status bar.
  atk_object_set_role(gtk_widget_get_accessible(bar), ATK_ROLE_STATUSBAR);
  return bar;
}

void SetStatusBarPanes(StatusBarRecord& bar, const std::vector<StatusPane>& panes) {
  for (GtkWidget* box : bar.paneBoxes) gtk_widget_destroy(box);
  bar.paneBoxes.clear();
  bar.paneLabels.clear();
  for (const StatusPane& pane : panes) {
    GtkWidget* label = gtk_label_new(pane.text.c_str());
    gtk_label_set_single_line_mode(GTK_LABEL(label), TRUE);
    const bool stretches = pane.minWidthChars <= 0;
    GtkWidget* box = stretches ? CreateMessagePane(label)
                               : CreateIndicatorPane(label, pane);
    gtk_box_pack_start(GTK_BOX(bar.widget), box, stretches, TRUE, 0);
    gtk_widget_show_all(box);
    bar.paneBoxes.push_back(box);
    bar.paneLabels.push_back(label);
  }
}

void GtkBackend::SetStatusPanes(NativeHandle bar, const std::vector<StatusPane>& panes) {
  if (StatusBarRecord* record = FindStatusBar(bar)) SetStatusBarPanes(*record, panes);
}

GtkWidget* GtkBackend::StatusPaneLabel(NativeHandle bar, int index) const {
  StatusBarRecord* record = FindStatusBar(bar);
  if (!record || index < 0 || index >= static_cast<int>(record->paneLabels.size())) return nullptr;
  return record->paneLabels[static_cast<std::size_t>(index)];
}

void GtkBackend::SetStatusPaneText(NativeHandle bar, int index, const std::string& text) {
  GtkWidget* label = StatusPaneLabel(bar, index);
  if (label && text != gtk_label_get_text(GTK_LABEL(label)))
    gtk_label_set_text(GTK_LABEL(label), text.c_str());
}

// The label's accessible name; its text stays what it shows.
void GtkBackend::SetStatusPaneName(NativeHandle bar, int index, const std::string& name) {
  if (GtkWidget* label = StatusPaneLabel(bar, index))
    atk_object_set_name(gtk_widget_get_accessible(label), name.c_str());
}

KeyboardLocks GtkBackend::GetKeyboardLocks() {
  return wayland_ ? ReadKeymapLocks(display_) : ReadKeyboardLocks(xDisplay());
}

}  // namespace platform::gtk
