// GTK backend: paced frames. RequestFrame asks the frame's GdkFrameClock for a paint
// phase; the clock's "paint" signal then reports FrameDue once for every pane that asked,
// however many requests came before it. GDK paces paint phases at the display's refresh
// (on Xvfb, by its own timer), so frames are never faster than the display.
//
// NOTE: no GL is drawn from GTK's paint: the core dispatches the program's paint after
// FrameDue, and that paint swaps the pane's own GL surface.
#include "platform/gtk/gtk_platform.h"

namespace platform::gtk {
namespace {

void OnFrameClockPaint(GdkFrameClock*, gpointer data) {
  auto& frame = *static_cast<FrameRecord*>(data);
  if (frame.destroying) return;
  GtkBackend& backend = *frame.backend;
  std::vector<NativeHandle> due;
  backend.ForEachPane(frame.handle, [&due](PaneRecord& pane) {
    if (!pane.frameRequested || pane.destroying) return;
    pane.frameRequested = false;
    due.push_back(pane.handle);
  });
  for (NativeHandle pane : due)
    backend.Report(pane, [pane](BackendEvents& e) { e.FrameDue(pane); });
}

}  // namespace

void AttachFrameClock(FrameRecord& frame) {
  if (frame.frameClock) return;
  frame.frameClock = gtk_widget_get_frame_clock(frame.widget);
  if (!frame.frameClock) return;
  g_object_ref(frame.frameClock);
  frame.paintHandler =
      g_signal_connect(frame.frameClock, "paint", G_CALLBACK(OnFrameClockPaint), &frame);
  // Requests made before the window had a clock are honoured now.
  bool pending = false;
  frame.backend->ForEachPane(frame.handle,
                             [&pending](PaneRecord& pane) { pending |= pane.frameRequested; });
  if (pending) gdk_frame_clock_request_phase(frame.frameClock, GDK_FRAME_CLOCK_PHASE_PAINT);
}

void DetachFrameClock(FrameRecord& frame) {
  if (!frame.frameClock) return;
  g_signal_handler_disconnect(frame.frameClock, frame.paintHandler);
  g_object_unref(frame.frameClock);
  frame.frameClock = nullptr;
  frame.paintHandler = 0;
}

void GtkBackend::RequestFrame(NativeHandle window) {
  PaneRecord* pane = FindPane(window);
  if (!pane) return;
  pane->frameRequested = true;
  FrameRecord* frame = FindFrame(pane->frame);
  if (frame && frame->frameClock)
    gdk_frame_clock_request_phase(frame->frameClock, GDK_FRAME_CLOCK_PHASE_PAINT);
}

}  // namespace platform::gtk
