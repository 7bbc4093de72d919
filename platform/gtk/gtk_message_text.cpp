// GTK backend: a message box's text fitted to the screen, as the system's boxes do. The
// text wraps at word ends and, where a word (a path without spaces) is longer than a line,
// inside it, without adding hyphens; the box is at most MessageBoxWidthLimit wide; and
// text taller than the work area leaves room for scrolls, so the buttons stay on screen,
// and is then reached from the keyboard (gtk_reachable_text.cpp).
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

// What the box adds around its text, measured once; and the frame last fitted to.
struct TextFit {
  GtkMessageDialog* box;
  GtkWidget* label;
  ScreenRect workArea;
  int sidesWidth = 0;
  int sidesHeight = 0;
  int decorationWidth = 0;
  int decorationHeight = 0;
};

// The scroller the label is in, made the first time it is needed. GTK puts a label added
// to a scroller into a viewport.
GtkScrolledWindow* ScrollerOf(GtkWidget* label) {
  GtkWidget* parent = gtk_widget_get_parent(label);
  if (GTK_IS_VIEWPORT(parent)) return GTK_SCROLLED_WINDOW(gtk_widget_get_parent(parent));
  GtkScrolledWindow* scroller = MoveIntoScroller(label);
  gtk_scrolled_window_set_policy(scroller, GTK_POLICY_EXTERNAL, GTK_POLICY_AUTOMATIC);
  gtk_scrolled_window_set_overlay_scrolling(scroller, FALSE);  // shows there is more
  ReachFromTheKeyboard(GTK_LABEL(label), scroller);
  gtk_widget_show_all(GTK_WIDGET(scroller));
  return scroller;
}

// Wraps the text at the width that keeps the box, its frame included, within the limit;
// text taller than the room left goes into a scroller of that height.
void Apply(const TextFit& fit) {
  GtkLabel* label = GTK_LABEL(fit.label);
  const int boxWidthLimit = MessageBoxWidthLimit(fit.workArea) - fit.decorationWidth;
  const int widthLimit = std::max(1, boxWidthLimit - fit.sidesWidth);
  gtk_label_set_max_width_chars(label, std::max(1, widthLimit / CharPixels(fit.label)));
  const int textWidth = NaturalWidth(fit.label);
  const int textHeight = NaturalHeightFor(fit.label, textWidth);
  const int heightLimit = std::max(1, fit.workArea.height - fit.sidesHeight - fit.decorationHeight);
  const bool scrolled = GTK_IS_VIEWPORT(gtk_widget_get_parent(fit.label));
  if (textHeight <= heightLimit && !scrolled) return;
  GtkScrolledWindow* scroller = ScrollerOf(fit.label);
  gtk_scrolled_window_set_min_content_width(scroller, textWidth);
  gtk_scrolled_window_set_min_content_height(scroller, std::min(textHeight, heightLimit));
  // A scroll bar takes its width from the text's.
  const int overflow = NaturalWidth(GTK_WIDGET(fit.box)) - boxWidthLimit;
  if (overflow > 0) gtk_scrolled_window_set_min_content_width(scroller, std::max(1, textWidth - overflow));
}

// A box shown without a shown owner had no frame to go by: once its own is known, the
// text is fitted again where the frame differs from the one it was fitted to.
gboolean OnBoxMapped(GtkWidget* widget, GdkEvent*, gpointer data) {
  auto& fit = *static_cast<TextFit*>(data);
  int width = 0;
  int height = 0;
  FrameDecorations(GTK_WINDOW(widget), width, height);
  if (width == fit.decorationWidth && height == fit.decorationHeight) return FALSE;
  fit.decorationWidth = width;
  fit.decorationHeight = height;
  Apply(fit);
  return FALSE;
}

}  // namespace

void FitMessageText(GtkMessageDialog* box, const ScreenRect& workArea) {
  GtkWidget* label = MessageLabel(box);
  if (!label || workArea.width <= 0 || workArea.height <= 0) return;
  auto* fit = new TextFit{box, label, workArea};
  g_object_set_data_full(G_OBJECT(box), "vantorel-text-fit", fit,
                         [](gpointer data) { delete static_cast<TextFit*>(data); });
  WrapEverywhere(GTK_LABEL(label));
  // Measured as it is shown (RunModalWindow shows all of the box's widgets), while the
  // unwrapped text sets the box's width.
  gtk_widget_show_all(gtk_dialog_get_content_area(GTK_DIALOG(box)));
  gtk_label_set_max_width_chars(GTK_LABEL(label), -1);
  fit->sidesWidth = NaturalWidth(GTK_WIDGET(box)) - NaturalWidth(label);
  const int boxWidth = NaturalWidth(GTK_WIDGET(box));
  fit->sidesHeight = NaturalHeightFor(GTK_WIDGET(box), boxWidth) - NaturalHeightFor(label, NaturalWidth(label));
  OwnerDecorations(GTK_WINDOW(box), fit->decorationWidth, fit->decorationHeight);
  Apply(*fit);
  g_signal_connect(box, "map-event", G_CALLBACK(OnBoxMapped), fit);
}

}  // namespace platform::gtk
