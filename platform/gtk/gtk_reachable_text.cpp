// GTK backend: a label scrolled in a scroller (a message box's long text), reached and read
// from the keyboard. It is made selectable, so Tab gives it the focus and a screen reader
// reads it as the focused text and hears its caret move. GTK's labels move their caret by
// characters, words and to the ends (Ctrl+Home, Ctrl+End), but leave Up, Down, Page Up and
// Page Down to the window, which moves the focus to the next widget: here they move the
// caret by lines and pages. The scroller follows the caret.
#include "platform/gtk/gtk_platform.h"

#include <algorithm>

namespace platform::gtk {
namespace {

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

}  // namespace

void ReachFromTheKeyboard(GtkLabel* label, GtkScrolledWindow* scroller) {
  gtk_label_set_selectable(label, TRUE);
  g_signal_connect_after(label, "grab-focus", G_CALLBACK(CaretToTheStart), nullptr);
  g_signal_connect(label, "key-press-event", G_CALLBACK(OnTextKeyPress), scroller);
  g_signal_connect(label, "notify::cursor-position", G_CALLBACK(FollowCaret), scroller);
}

}  // namespace platform::gtk
