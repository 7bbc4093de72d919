// GTK backend: message boxes as GtkMessageDialogs answered through the core's modal
// loop. MB_OK answers IDOK (also on Esc and the close box); MB_YESNO answers IDYES or
// IDNO and, as the original box has no cancel, ignores Esc and the close box.
#include "platform/gtk/gtk_platform.h"

#include <string_view>

namespace platform::gtk {
namespace {

constexpr UINT kButtonsMask = 0x0000000F;
constexpr UINT kIconMask = 0x000000F0;
constexpr UINT kDefaultButtonMask = 0x00000F00;

std::string WithUnixLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out += text[i];
  }
  return out;
}

GtkMessageType MessageTypeFor(UINT type) {
  switch (type & kIconMask) {
    case MB_ICONEXCLAMATION: return GTK_MESSAGE_WARNING;
    case MB_ICONQUESTION: return GTK_MESSAGE_QUESTION;
    default: return GTK_MESSAGE_OTHER;
  }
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

}  // namespace

int GtkBackend::RunMessageBox(NativeHandle owner, const std::string& text,
                              const std::string& caption, UINT type, const ModalLoop& loop) {
  MessageBoxState state{{false, IDOK}, (type & kButtonsMask) == MB_YESNO};
  GtkWindow* parent = OwnerWindow(owner);
  GtkWidget* box = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, MessageTypeFor(type),
                                          GTK_BUTTONS_NONE, "%s", WithUnixLineBreaks(text).c_str());
  gtk_window_set_title(GTK_WINDOW(box), caption.c_str());
  PrepareModalWindow(GTK_WINDOW(box), parent);
  if (state.yesNo) {
    state.answer.result = IDNO;
    gtk_dialog_add_button(GTK_DIALOG(box), "はい(_Y)", IDYES);
    gtk_dialog_add_button(GTK_DIALOG(box), "いいえ(_N)", IDNO);
    const bool secondIsDefault = (type & kDefaultButtonMask) == MB_DEFBUTTON2;
    gtk_dialog_set_default_response(GTK_DIALOG(box), secondIsDefault ? IDNO : IDYES);
    gtk_widget_grab_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(box), secondIsDefault ? IDNO : IDYES));
    gtk_window_set_deletable(GTK_WINDOW(box), FALSE);
  } else {
    gtk_dialog_add_button(GTK_DIALOG(box), "OK", IDOK);
    gtk_dialog_set_default_response(GTK_DIALOG(box), IDOK);
    gtk_widget_grab_focus(gtk_dialog_get_widget_for_response(GTK_DIALOG(box), IDOK));
  }
  g_signal_connect(box, "response", G_CALLBACK(OnResponse), &state);
  g_signal_connect(box, "delete-event", G_CALLBACK(OnDelete), &state);
  return RunModalWindow(box, state.answer, loop);
}

}  // namespace platform::gtk
