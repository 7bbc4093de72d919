// GTK backend: message boxes as GtkMessageDialogs answered through the core's modal
// loop. MB_OK answers IDOK (also on Esc and the close box); MB_YESNO answers IDYES or
// IDNO, also on the letters Y and N with or without Alt, and, as a Yes/No box has no
// cancel, ignores Esc and the close box. The MB_ICON* flag picks the icon beside the text.
#include "platform/gtk/gtk_platform.h"

#include <string_view>

namespace platform::gtk {
namespace {

constexpr int kIconPixels = 32;

std::string WithUnixLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

struct IconKind {
  GtkMessageType type;   // what assistive technologies announce
  const char* iconName;  // the theme's picture; null for none
};

IconKind IconKindFor(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONSTOP: return {GTK_MESSAGE_ERROR, "dialog-error"};
    case MB_ICONQUESTION: return {GTK_MESSAGE_QUESTION, "dialog-question"};
    case MB_ICONEXCLAMATION: return {GTK_MESSAGE_WARNING, "dialog-warning"};
    case MB_ICONINFORMATION: return {GTK_MESSAGE_INFO, "dialog-information"};
    default: return {GTK_MESSAGE_OTHER, nullptr};
  }
}

// NOTE: GTK 3 message dialogs no longer draw their type's icon; it goes in front of the
// message area, where GtkMessageDialog itself once put it.
void ShowIcon(GtkMessageDialog* box, const char* iconName) {
  if (!iconName) return;
  GtkWidget* image = gtk_image_new_from_icon_name(iconName, GTK_ICON_SIZE_DIALOG);
  gtk_image_set_pixel_size(GTK_IMAGE(image), kIconPixels);
  gtk_widget_set_valign(image, GTK_ALIGN_START);
  GtkWidget* row = gtk_widget_get_parent(gtk_message_dialog_get_message_area(box));
  gtk_box_pack_start(GTK_BOX(row), image, FALSE, FALSE, 0);
  gtk_box_reorder_child(GTK_BOX(row), image, 0);
}

struct MessageBoxState {
  ModalAnswer answer;
  bool yesNo;
};

void OnResponse(GtkDialog*, gint response, gpointer data) {
  auto& state = *static_cast<MessageBoxState*>(data);
  if (response > 0) state.answer.Set(response);
}

// Esc and the close box arrive here (GtkDialog turns Esc into a delete request).
gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
  auto& state = *static_cast<MessageBoxState*>(data);
  if (!state.yesNo) state.answer.Set(IDOK);
  return TRUE;
}

// A button's letter answers the box as in Windows message boxes; Alt is not needed.
gboolean OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer data) {
  auto& state = *static_cast<MessageBoxState*>(data);
  if (!state.yesNo || (event->state & (GDK_CONTROL_MASK | GDK_SUPER_MASK))) return FALSE;
  switch (gdk_keyval_to_lower(event->keyval)) {
    case GDK_KEY_y: state.answer.Set(IDYES); return TRUE;
    case GDK_KEY_n: state.answer.Set(IDNO); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

int GtkBackend::RunMessageBox(NativeHandle owner, const std::string& text,
                              const std::string& caption, UINT type, const ModalLoop& loop) {
  MessageBoxState state{{false, IDOK}, (type & MB_TYPEMASK) == MB_YESNO};
  GtkWindow* parent = OwnerWindow(owner);
  const IconKind icon = IconKindFor(type);
  GtkWidget* box = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, icon.type, GTK_BUTTONS_NONE,
                                          "%s", WithUnixLineBreaks(text).c_str());
  ShowIcon(GTK_MESSAGE_DIALOG(box), icon.iconName);
  gtk_window_set_title(GTK_WINDOW(box), caption.c_str());
  // GTK names the box's alert after its type ("質問"); it is named by its caption instead,
  // as its title bar reads.
  atk_object_set_name(gtk_widget_get_accessible(box), caption.c_str());
  PrepareModalWindow(GTK_WINDOW(box), parent);
  if (state.yesNo) {
    state.answer.result = IDNO;
    gtk_dialog_add_button(GTK_DIALOG(box), "はい(_Y)", IDYES);
    gtk_dialog_add_button(GTK_DIALOG(box), "いいえ(_N)", IDNO);
    const bool secondIsDefault = (type & MB_DEFMASK) == MB_DEFBUTTON2;
    gtk_dialog_set_default_response(GTK_DIALOG(box), secondIsDefault ? IDNO : IDYES);
    gtk_widget_grab_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(box), secondIsDefault ? IDNO : IDYES));
    gtk_window_set_deletable(GTK_WINDOW(box), FALSE);
  } else {
    gtk_dialog_add_button(GTK_DIALOG(box), "OK", IDOK);
    gtk_dialog_set_default_response(GTK_DIALOG(box), IDOK);
    gtk_widget_grab_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(box), IDOK));
  }
  FitMessageText(GTK_MESSAGE_DIALOG(box), WorkAreaOf(GTK_WINDOW(box)));
  g_signal_connect(box, "response", G_CALLBACK(OnResponse), &state);
  g_signal_connect(box, "delete-event", G_CALLBACK(OnDelete), &state);
  g_signal_connect(box, "key-press-event", G_CALLBACK(OnKeyPress), &state);
  return RunModalWindow(box, state.answer, loop);
}

}  // namespace platform::gtk
