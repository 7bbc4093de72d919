// Win32 backend: the window system's side of the message loop. The core owns the message
// queue and its ordering rules; these calls let Win32 deliver its own messages (input,
// the system's paints, sent messages) and the frame clock, and pass on the reports they
// produce. Waiting is MsgWaitForMultipleObjectsEx on the queue and the frame clock.
//
// The menu bar's tracking and the common file dialogs run loops of the system's own, in
// which the core's loop does not run. A Win32 timer on the frame, at the frame clock's
// period, then delivers the held reports, fires the frame clock when it is due and asks
// the core for its due paints and timers (SystemLoopIdle), so the view goes on animating.
#include "platform/win32/win32_platform.h"

#include <algorithm>
#include <cmath>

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

// Inside the system's loop only the held reports and the frame clock count as input: the
// view's tick drains the core's queue there (PeekMessage / PumpMessage), and taking Win32
// messages in that drain would take the keys and clicks the menu or the dialog is waiting
// for, and the system-loop timer's own message with them. The class library's pump on
// Windows does take them inside a menu's timer message; here the system's loop keeps its
// input, and the drain ends once the core's own queue is empty.
bool Win32System::HasPendingInput() {
  if (!deferredReports_.empty() || FrameClockSignalled()) return true;
  if (InSystemLoop()) return false;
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
  if (!InSystemLoop()) DispatchOneMessage();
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

namespace {
constexpr UINT_PTR kSystemLoopTimer = 1;
}  // namespace

// Loops nest (a dialog could open from a menu); the outermost one owns the timer. Its
// period is the frame period rounded up, so a tick finds the frame clock's tick passed.
void Win32System::EnterSystemLoop(HWND frame) {
  if (systemLoopDepth_++ > 0 || !frame) return;
  const UINT period = static_cast<UINT>(std::ceil(framePeriodMs_));
  if (SetTimer(frame, kSystemLoopTimer, std::max<UINT>(period, USER_TIMER_MINIMUM), nullptr))
    systemLoopFrame_ = frame;
}

void Win32System::LeaveSystemLoop() {
  if (systemLoopDepth_ == 0 || --systemLoopDepth_ > 0) return;
  if (systemLoopFrame_) KillTimer(systemLoopFrame_, kSystemLoopTimer);
  systemLoopFrame_ = nullptr;
}

bool Win32System::HandleSystemLoopMessage(UINT message, WPARAM wParam, HWND frame) {
  switch (message) {
    case WM_ENTERMENULOOP:
      EnterSystemLoop(frame);
      return true;
    case WM_EXITMENULOOP:
      LeaveSystemLoop();
      return true;
    case WM_TIMER:
      if (wParam != kSystemLoopTimer) return false;
      if (InSystemLoop()) SystemLoopTick();
      return true;
    default:
      return false;
  }
}

// Reports are delivered at once here, as inside Wait. A tick never runs inside another:
// the core's answer dispatches no Win32 message (see HasPendingInput), and a modal loop
// a handler might start there does not reach this again.
void Win32System::SystemLoopTick() {
  if (inSystemLoopTick_) return;
  inSystemLoopTick_ = true;
  {
    DispatchScope scope(*this);
    FlushDeferredReports();
    if (FrameClockSignalled()) FireFrameClock();
    events_->SystemLoopIdle();
  }
  inSystemLoopTick_ = false;
}

std::uint64_t Win32System::NowMs() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<std::uint64_t>(now.QuadPart / (counterFrequency_.QuadPart / 1000));
}

}  // namespace platform::win32
