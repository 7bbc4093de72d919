// Win32 backend: the window system's side of the message loop. The core owns the message
// queue and its ordering rules; these calls let Win32 deliver its own messages (input,
// the system's paints, sent messages) and the frame clock, and pass on the reports they
// produce. Waiting is MsgWaitForMultipleObjectsEx on the queue and the frame clock.
#include "platform/win32/win32_platform.h"

namespace platform::win32 {

class Win32System::DispatchScope {
 public:
  explicit DispatchScope(Win32System& system) : system_(system) { ++system_.dispatchDepth_; }
  ~DispatchScope() { --system_.dispatchDepth_; }
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;

 private:
  Win32System& system_;
};

void Win32System::Report(HWND window, std::function<void(Events&)> report) {
  if (dispatchDepth_ > 0) {
    report(*events_);
    return;
  }
  deferredReports_.push_back({window, std::move(report)});
}

// Delivers reports held back while the core was outside its loop, in order, skipping
// those about windows destroyed since. Returns true when there were any.
bool Win32System::FlushDeferredReports() {
  if (deferredReports_.empty()) return false;
  std::vector<DeferredReport> reports;
  reports.swap(deferredReports_);
  for (DeferredReport& deferred : reports) {
    const WindowRecord* record = Find(deferred.window);
    if (record && !record->destroying) deferred.report(*events_);
  }
  return true;
}

// Keyboard messages go first to an open dialog's navigation, then to the accelerator
// table of the frame they were typed in.
bool Win32System::TranslateForWindows(MSG& msg) {
  for (HWND dialog : dialogs_) {
    if (IsWindow(dialog) && IsDialogMessageW(dialog, &msg)) return true;
  }
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || !msg.hwnd) return false;
  HWND top = GetAncestor(msg.hwnd, GA_ROOT);
  const WindowRecord* frame = Find(top);
  if (!frame || frame->kind != WindowKind::Frame || !frame->accelerators) return false;
  return TranslateAcceleratorW(top, frame->accelerators, &msg) != 0;
}

bool Win32System::DispatchOneMessage() {
  MSG msg;
  if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return false;
  // Nothing of ours posts WM_QUIT: the core keeps its own quit request.
  if (msg.message == WM_QUIT) return true;
  if (!TranslateForWindows(msg)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return true;
}

bool Win32System::HasPendingInput() {
  if (!deferredReports_.empty() || FrameClockSignalled()) return true;
  // Peeking delivers messages sent from elsewhere, and their reports wait for a dispatch.
  MSG msg;
  return PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) != 0 || !deferredReports_.empty();
}

void Win32System::DispatchInput() {
  DispatchScope scope(*this);
  if (FlushDeferredReports()) return;
  if (FrameClockSignalled()) {
    FireFrameClock();
    return;
  }
  DispatchOneMessage();
}

void Win32System::Wait(int timeoutMs) {
  DispatchScope scope(*this);
  if (FlushDeferredReports()) return;
  const DWORD count = frameTimerArmed_ ? 1 : 0;
  const DWORD limit = timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs);
  const DWORD woke = MsgWaitForMultipleObjectsEx(count, count ? &frameTimer_ : nullptr, limit,
                                                 QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  if (count && woke == WAIT_OBJECT_0) {
    FireFrameClock();
    return;
  }
  DispatchOneMessage();
}

std::uint64_t Win32System::NowMs() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<std::uint64_t>(now.QuadPart / (counterFrequency_.QuadPart / 1000));
}

}  // namespace platform::win32
