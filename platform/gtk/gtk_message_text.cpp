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

// The caret of a selectable label: its character offset and its byte index in the text.
int CaretOffset(GtkLabel* label) {
  int caret = 0;
  g_object_get(label, "cursor-position", &caret, nullptr);
  return caret;
}

int CaretIndex(GtkLabel* label) {
  const char* text = gtk_label_get_text(label);
  return static_cast<int>(g_utf8_offset_to_pointer(text, CaretOffset(label)) - text);
}

// The caret's line on the label's layout: top and height in the scroller's content.
struct CaretLine {
  int top;
  int height;
};

CaretLine CaretLineOf(GtkLabel* label) {
  PangoRectangle line{};
  pango_layout_get_cursor_pos(gtk_label_get_layout(label), CaretIndex(label), &line, nullptr);
  int x = 0;
  int y = 0;
  gtk_label_get_layout_offsets(label, &x, &y);
  return {y + PANGO_PIXELS(line.y), std::max(1, PANGO_PIXELS_CEIL(line.height))};
}

// Keeps the caret's line in view, with a line above and below it.
void FollowCaret(GObject* label, GParamSpec*, gpointer scroller) {
  const CaretLine line = CaretLineOf(GTK_LABEL(label));
  gtk_adjustment_clamp_page(gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(scroller)),
                            line.top - line.height, line.top + 2 * line.height);
}

// Moves the caret by `lines` display lines (up when negative), as near its column as the
// line allows, stopping at the first and the last line.
void MoveCaretByLines(GtkLabel* label, int lines) {
  PangoLayout* layout = gtk_label_get_layout(label);
  const char* text = gtk_label_get_text(label);
  int line = 0;
  int x = 0;
  pango_layout_index_to_line_x(layout, CaretIndex(label), FALSE, &line, &x);
  const int last = pango_layout_get_line_count(layout) - 1;
  const int target = std::clamp(line + lines, 0, last);
  PangoLayoutLine* targetLine = pango_layout_get_line_readonly(layout, target);
  int index = 0;
  int trailing = 0;
  pango_layout_line_x_to_index(targetLine, x, &index, &trailing);
  const char* at = g_utf8_offset_to_pointer(text + index, trailing);
  // Past the end of a wrapped line is the start of the next one: stay on this one.
  if (target < last && at - text >= targetLine->start_index + targetLine->length) at = text + index;
  const int offset = static_cast<int>(g_utf8_pointer_to_offset(text, at));
  gtk_label_select_region(label, offset, offset);
}

// Up and Down move the caret a line, Page Up and Page Down a page; GTK's labels leave
// these keys to the window, which moves the focus on to the buttons.
gboolean OnTextKeyPress(GtkWidget* widget, GdkEventKey* event, gpointer scroller) {
  if (event->state & gtk_accelerator_get_default_mod_mask()) return FALSE;
  GtkLabel* label = GTK_LABEL(widget);
  GtkAdjustment* vertical = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(scroller));
  const int page = std::max(1, static_cast<int>(gtk_adjustment_get_page_size(vertical)) /
                                   CaretLineOf(label).height - 1);
  switch (event->keyval) {
    case GDK_KEY_Up: case GDK_KEY_KP_Up: MoveCaretByLines(label, -1); return TRUE;
    case GDK_KEY_Down: case GDK_KEY_KP_Down: MoveCaretByLines(label, 1); return TRUE;
    case GDK_KEY_Page_Up: case GDK_KEY_KP_Page_Up: MoveCaretByLines(label, -page); return TRUE;
    case GDK_KEY_Page_Down: case GDK_KEY_KP_Page_Down: MoveCaretByLines(label, page); return TRUE;
    default: return FALSE;
  }
}

// Reached by Tab, the text is read from its start: GTK selects a label's whole text as it
// takes the focus, which puts the caret at its end.
void CaretToTheStart(GtkWidget* widget, gpointer) {
  GtkLabel* label = GTK_LABEL(widget);
  int start = 0;
  int end = 0;
  const int length = static_cast<int>(g_utf8_strlen(gtk_label_get_text(label), -1));
  if (gtk_label_get_selection_bounds(label, &start, &end) && start == 0 && end == length)
    gtk_label_select_region(label, 0, 0);
}

// Text that scrolls is reached from the keyboard: Tab gives it the focus, its caret moves
// by lines and pages (Up, Down, Page Up, Page Down) and to the ends (Ctrl+Home, Ctrl+End),
// the scroller follows the caret, and a screen reader reads the text and the caret's line.
// Enter, Esc, Y and N do what they do anyway.
void ReachFromTheKeyboard(GtkLabel* label, GtkScrolledWindow* scroller) {
  gtk_label_set_selectable(label, TRUE);
  g_signal_connect_after(label, "grab-focus", G_CALLBACK(CaretToTheStart), nullptr);
  g_signal_connect(label, "key-press-event", G_CALLBACK(OnTextKeyPress), scroller);
  g_signal_connect(label, "notify::cursor-position", G_CALLBACK(FollowCaret), scroller);
}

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
  FrameDecorations(gtk_widget_get_window(widget), width, height);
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
