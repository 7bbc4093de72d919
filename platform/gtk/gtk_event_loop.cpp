// GTK backend: the toolkit side of the message loop, over GLib's default main context.
// The core owns the message queue and its ordering rules; these calls only let GLib
// dispatch toolkit input (X events, GTK's idle work, the frame clock) and deliver the
// reports that input produces.
#include "platform/gtk/gtk_platform.h"

namespace platform::gtk {

bool GtkBackend::HasPendingInput() {
  return reports_.AnyHeld() || g_main_context_pending(nullptr);
}

void GtkBackend::DispatchInput() {
  HeldReports::DispatchScope scope(reports_);
  if (reports_.Flush()) return;
  g_main_context_iteration(nullptr, FALSE);
}

// Blocks in one GLib iteration. A limit is a timeout source that only wakes the
// iteration; it is removed again when something else woke it first.
void GtkBackend::Wait(int timeoutMs) {
  HeldReports::DispatchScope scope(reports_);
  if (reports_.Flush()) return;
  if (timeoutMs == 0) {
    g_main_context_iteration(nullptr, FALSE);
    return;
  }
  if (timeoutMs < 0) {
    g_main_context_iteration(nullptr, TRUE);
    return;
  }
  GSource* limit = g_timeout_source_new(static_cast<guint>(timeoutMs));
  g_source_set_callback(limit, [](gpointer) { return G_SOURCE_REMOVE; }, nullptr, nullptr);
  g_source_attach(limit, nullptr);
  g_main_context_iteration(nullptr, TRUE);
  g_source_destroy(limit);
  g_source_unref(limit);
}

std::uint64_t GtkBackend::NowMs() {
  return static_cast<std::uint64_t>(g_get_monotonic_time() / 1000);
}

}  // namespace platform::gtk
