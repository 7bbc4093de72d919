// GTK backend: a message box's text fitted to the screen, as the system's boxes do. The
// text wraps at word ends and, where a word (a path without spaces) is longer than a line,
// inside it, without adding hyphens; the box is at most MessageBoxWidthLimit wide; and
// text taller than the work area leaves room for scrolls, so the buttons stay on screen.
#include "platform/gtk/gtk_platform.h"

#include <algorithm>

namespace platform::gtk {
namespace {

// GtkMessageDialog's own label: the first child of its message area.
GtkWidget* MessageLabel(GtkMessageDialog* box) {
  GList* children = gtk_container_get_children(GTK_CONTAINER(gtk_message_dialog_get_message_area(box)));
  GtkWidget* label = children ? GTK_WIDGET(children->data) : nullptr;
  g_list_free(children);
  return label;
}

void WrapEverywhere(GtkLabel* label) {
  gtk_label_set_line_wrap(label, TRUE);
  gtk_label_set_line_wrap_mode(label, PANGO_WRAP_WORD_CHAR);
  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
  gtk_label_set_attributes(label, attributes);
  pango_attr_list_unref(attributes);
}

// The width GtkLabel gives one character of max-width-chars.
int CharPixels(GtkWidget* label) {
  PangoContext* context = gtk_widget_get_pango_context(label);
  PangoFontMetrics* metrics = pango_context_get_metrics(context, nullptr, pango_context_get_language(context));
  const int width = std::max(pango_font_metrics_get_approximate_char_width(metrics),
                             pango_font_metrics_get_approximate_digit_width(metrics));
  pango_font_metrics_unref(metrics);
  return std::max(1, PANGO_PIXELS_CEIL(width));
}

int NaturalWidth(GtkWidget* widget) {
  int natural = 0;
  gtk_widget_get_preferred_width(widget, nullptr, &natural);
  return natural;
}

int NaturalHeightFor(GtkWidget* widget, int width) {
  int natural = 0;
  gtk_widget_get_preferred_height_for_width(widget, width, nullptr, &natural);
  return natural;
}

// Moves the label into a scroller of the given text size in its place.
GtkWidget* ScrollText(GtkWidget* label, int width, int height) {
  GtkWidget* area = gtk_widget_get_parent(label);
  GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(scroller), GTK_POLICY_EXTERNAL, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(scroller), FALSE);  // shows there is more
  gtk_scrolled_window_set_min_content_width(GTK_SCROLLED_WINDOW(scroller), width);
  gtk_scrolled_window_set_min_content_height(GTK_SCROLLED_WINDOW(scroller), height);
  g_object_ref(label);
  gtk_container_remove(GTK_CONTAINER(area), label);
  gtk_container_add(GTK_CONTAINER(scroller), label);
  g_object_unref(label);
  gtk_box_pack_start(GTK_BOX(area), scroller, TRUE, TRUE, 0);
  gtk_box_reorder_child(GTK_BOX(area), scroller, 0);
  gtk_widget_show_all(scroller);
  return scroller;
}

}  // namespace

void FitMessageText(GtkMessageDialog* box, const ScreenRect& workArea) {
  GtkWidget* label = MessageLabel(box);
  if (!label || workArea.width <= 0 || workArea.height <= 0) return;
  WrapEverywhere(GTK_LABEL(label));
  // Measured as it is shown: RunModalWindow shows all of the box's widgets.
  gtk_widget_show_all(gtk_dialog_get_content_area(GTK_DIALOG(box)));
  // What the box and its frame add around the text, measured while the unwrapped text
  // sets the box's width.
  int decorationWidth = 0;
  int decorationHeight = 0;
  OwnerDecorations(GTK_WINDOW(box), decorationWidth, decorationHeight);
  const int boxWidthLimit = MessageBoxWidthLimit(workArea) - decorationWidth;
  gtk_label_set_max_width_chars(GTK_LABEL(label), -1);
  const int sidesWidth = NaturalWidth(GTK_WIDGET(box)) - NaturalWidth(label);
  const int widthLimit = std::max(1, boxWidthLimit - sidesWidth);
  gtk_label_set_max_width_chars(GTK_LABEL(label), std::max(1, widthLimit / CharPixels(label)));

  const int textWidth = NaturalWidth(label);
  const int textHeight = NaturalHeightFor(label, textWidth);
  const int sidesHeight = NaturalHeightFor(GTK_WIDGET(box), NaturalWidth(GTK_WIDGET(box))) - textHeight;
  const int heightLimit = workArea.height - sidesHeight - decorationHeight;
  if (textHeight <= heightLimit) return;
  GtkWidget* scroller = ScrollText(label, textWidth, std::max(1, heightLimit));
  // The scroll bar takes its width from the text's.
  const int overflow = NaturalWidth(GTK_WIDGET(box)) - boxWidthLimit;
  if (overflow > 0)
    gtk_scrolled_window_set_min_content_width(GTK_SCROLLED_WINDOW(scroller), std::max(1, textWidth - overflow));
}

}  // namespace platform::gtk
