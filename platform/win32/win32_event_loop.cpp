// Win32 backend: the window system's side of the message loop. The core owns the message
// queue and its ordering rules; these calls let Win32 deliver its own messages (input,
// the system's paints, sent messages) and the frame clock, and pass on the reports they
// produce. Waiting is MsgWaitForMultipleObjectsEx on the queue and the frame clock.
//
// The menu bar's tracking, the frame's live move and resize and the common file dialogs
// run loops of the system's own, in which the core's loop does not run. A Win32 timer on
// the frame, at the frame clock's period and the system's finest timer resolution, then
// delivers the held reports, fires the frame clock when it is due and asks the core for
// its due paints and timers (SystemLoopIdle), so the view goes on animating.
#include "platform/win32/win32_platform.h"

#include <algorithm>

namespace platform::win32 {

// Ctrl+C typed anywhere in an open dialog asks it to copy itself (WM_COPY): message boxes
// copy their text, as the system's do.
bool Win32Backend::TranslateCopyKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != 'C' || GetKeyState(VK_CONTROL) >= 0 ||
      GetKeyState(VK_MENU) < 0 || !msg.hwnd)
    return false;
  HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  if (std::find(dialogs_.begin(), dialogs_.end(), root) == dialogs_.end()) return false;
  SendMessageW(root, WM_COPY, 0, 0);
  return true;
}

// Keyboard messages go first to an open dialog's copy key and navigation, then to the
// accelerator table of the frame they were typed in.
bool Win32Backend::TranslateForWindows(MSG& msg) {
  if (TranslateCopyKey(msg)) return true;
  for (HWND dialog : dialogs_) {
    if (IsWindow(dialog) && IsDialogMessageW(dialog, &msg)) return true;
  }
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST || !msg.hwnd) return false;
  HWND top = GetAncestor(msg.hwnd, GA_ROOT);
  const WindowRecord* frame = Find(top);
  if (!frame || frame->kind != NativeKind::Frame || !frame->accelerators) return false;
  return TranslateAcceleratorW(top, frame->accelerators, &msg) != 0;
}

bool Win32Backend::DispatchOneMessage() {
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
bool Win32Backend::HasPendingInput() {
  if (reports_.AnyHeld() || FrameClockSignalled()) return true;
  if (InSystemLoop()) return false;
  // Peeking delivers messages sent from elsewhere, and their reports wait for a dispatch.
  MSG msg;
  return PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE) != 0 || reports_.AnyHeld();
}

void Win32Backend::DispatchInput() {
  HeldReports::DispatchScope scope(reports_);
  if (reports_.Flush()) return;
  if (FrameClockSignalled()) {
    FireFrameClock();
    return;
  }
  if (!InSystemLoop()) DispatchOneMessage();
}

void Win32Backend::Wait(int timeoutMs) {
  HeldReports::DispatchScope scope(reports_);
  if (reports_.Flush()) return;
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

// Loops nest (a menu opened from the keyboard while the frame is dragged, a dialog opened
// from a menu): only the outermost one starts and ends the timer, so leaving an inner
// loop changes nothing of the outer one. Windows rounds a timer to the system's timer
// resolution (15.6 ms unless asked) and may coalesce it with others, which would paint
// 32 frames a second at 60 Hz; so while the loop runs the resolution is 1 ms and the
// timer is not to be coalesced.
void Win32Backend::EnterSystemLoop(HWND frame) {
  if (systemLoopDepth_++ > 0 || !frame) return;
  pacing_.timeBeginPeriod(1);
  systemLoopFrame_ = frame;
  ArmSystemLoopTimer();
}

void Win32Backend::LeaveSystemLoop() {
  if (systemLoopDepth_ == 0 || --systemLoopDepth_ > 0 || !systemLoopFrame_) return;
  pacing_.killTimer(systemLoopFrame_, kSystemLoopTimer);
  pacing_.timeEndPeriod(1);
  systemLoopFrame_ = nullptr;
}

// The frame period rounded down, so ticks come at least as often as frames and the frame
// clock's schedule decides which tick paints; arming the armed timer restarts it.
void Win32Backend::ArmSystemLoopTimer() {
  const UINT period = std::max<UINT>(static_cast<UINT>(framePeriodMs_), USER_TIMER_MINIMUM);
  pacing_.setCoalescableTimer(systemLoopFrame_, kSystemLoopTimer, period, nullptr, TIMERV_NO_COALESCING);
}

bool Win32Backend::HandleSystemLoopMessage(UINT message, WPARAM wParam, HWND frame) {
  switch (message) {
    case WM_ENTERMENULOOP:
    case WM_ENTERSIZEMOVE:
      EnterSystemLoop(frame);
      return true;
    case WM_EXITMENULOOP:
    case WM_EXITSIZEMOVE:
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
void Win32Backend::SystemLoopTick() {
  if (inSystemLoopTick_) return;
  inSystemLoopTick_ = true;
  {
    HeldReports::DispatchScope scope(reports_);
    reports_.Flush();
    if (FrameClockSignalled()) FireFrameClock();
    reports_.Events().SystemLoopIdle();
  }
  inSystemLoopTick_ = false;
}

std::uint64_t Win32Backend::NowMs() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<std::uint64_t>(now.QuadPart / (counterFrequency_.QuadPart / 1000));
}

}  // namespace platform::win32
