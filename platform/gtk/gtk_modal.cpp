// GTK backend: what the modal windows share. A modal window is transient for its owner,
// grabs input while it is up, stays within the work area of its monitor, and is answered
// by its signal handlers; the core's modal loop keeps dispatching (paints, timers) until
// then.
#include "platform/gtk/gtk_platform.h"

namespace platform::gtk {

void ModalAnswer::Set(int value) {
  if (done) return;
  result = value;
  done = true;
}

void PrepareModalWindow(GtkWindow* window, GtkWindow* owner) {
  if (const IconResource* icon = FindApplicationIcon()) SetWindowIcon(window, *icon);
  gtk_window_set_modal(window, TRUE);
  gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_DIALOG);
  gtk_window_set_skip_taskbar_hint(window, TRUE);
  if (owner) {
    gtk_window_set_transient_for(window, owner);
    gtk_window_set_destroy_with_parent(window, TRUE);
  }
  // An owner that is not shown yet (a message during start-up) has no place to centre on.
  const bool ownerShown = owner && gtk_widget_get_visible(GTK_WIDGET(owner));
  gtk_window_set_position(window, ownerShown ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
  KeepInWorkAreaWhenMapped(window);
}

// NOTE: the window is referenced while the loop runs, because destroying its owner in
// the meantime destroys it too.
int RunModalWindow(GtkWidget* window, ModalAnswer& answer, const ModalLoop& loop) {
  g_object_ref(window);
  gtk_widget_show_all(window);
  gtk_window_present(GTK_WINDOW(window));
  loop(answer.done);
  gtk_widget_destroy(window);
  g_object_unref(window);
  return answer.result;
}

}  // namespace platform::gtk
