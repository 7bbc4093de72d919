// Win32 backend: paced frames. RequestFrame arms a waitable timer for the next tick of
// the refresh of the frame's monitor (its display settings' frequency, 60 Hz when the
// system does not say), read when the frame opens, moves to another monitor or the
// display's settings change; the event loop waits on the timer with the message queue,
// and its tick reports FrameDue once for every pane that asked, however many requests
// came before it. So frames are never faster than the display, and no loop spins while it
// waits.
#include "platform/win32/win32_platform.h"

#include <timeapi.h>

#include <cmath>

namespace platform::win32 {
namespace {

// CREATE_WAITABLE_TIMER_HIGH_RESOLUTION; older headers do not name it.
constexpr DWORD kHighResolutionTimer = 0x00000002;

// 0 and 1 are the "hardware's default" rate, which says nothing.
double RefreshPeriodMs(const PacingCalls& calls, HMONITOR monitor) {
  MONITORINFOEXW info{};
  info.cbSize = sizeof info;
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  if (monitor && calls.getMonitorInfo(monitor, &info) &&
      calls.enumDisplaySettings(info.szDevice, ENUM_CURRENT_SETTINGS, &mode) && mode.dmDisplayFrequency > 1)
    return 1000.0 / mode.dmDisplayFrequency;
  return 1000.0 / 60.0;
}

}  // namespace

const PacingCalls& SystemPacingCalls() {
  static const PacingCalls calls{MonitorFromWindow, GetMonitorInfoW, EnumDisplaySettingsW,
                                 SetCoalescableTimer, KillTimer, timeBeginPeriod, timeEndPeriod};
  return calls;
}

void Win32Backend::StartFrameClock() {
  // A high-resolution timer where the system has one (Windows 10 1803 on); else the
  // ordinary one, whose resolution timeBeginPeriod would set.
  frameTimer_ = CreateWaitableTimerExW(nullptr, nullptr,
                                       CREATE_WAITABLE_TIMER_MANUAL_RESET |
                                           kHighResolutionTimer,
                                       TIMER_ALL_ACCESS);
  if (!frameTimer_)
    frameTimer_ = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_MANUAL_RESET,
                                         TIMER_ALL_ACCESS);
}

// The program has one frame: the clock keeps the pace of the monitor it is on. A system
// loop's timer running meanwhile (the frame dragged to the other monitor) follows.
void Win32Backend::FollowMonitorOf(WindowRecord& frame, bool settingsChanged) {
  HMONITOR monitor = pacing_.monitorFromWindow(frame.hwnd, MONITOR_DEFAULTTONEAREST);
  if (monitor == frame.monitor && !settingsChanged) return;
  frame.monitor = monitor;
  const double period = RefreshPeriodMs(pacing_, monitor);
  if (period == framePeriodMs_) return;
  framePeriodMs_ = period;
  if (systemLoopFrame_) ArmSystemLoopTimer();
}

void Win32Backend::StopFrameClock() {
  if (frameTimer_) CloseHandle(frameTimer_);
  frameTimer_ = nullptr;
  frameTimerArmed_ = false;
}

// The next tick is one period after the last one, or now when the clock has been idle
// for longer than that.
void Win32Backend::ArmFrameClock() {
  if (frameTimerArmed_ || !frameTimer_) return;
  const double now = static_cast<double>(NowMs());
  const double due = std::max(now, lastFrameMs_ + framePeriodMs_);
  LARGE_INTEGER relative;
  relative.QuadPart = -std::max<LONGLONG>(1, static_cast<LONGLONG>((due - now) * 10000.0));
  frameTimerArmed_ = SetWaitableTimer(frameTimer_, &relative, 0, nullptr, nullptr, FALSE) != 0;
  scheduledFrameMs_ = due;
}

bool Win32Backend::FrameClockSignalled() const {
  return frameTimerArmed_ && WaitForSingleObject(frameTimer_, 0) == WAIT_OBJECT_0;
}

void Win32Backend::FireFrameClock() {
  frameTimerArmed_ = false;
  // Ticks keep to the schedule, so a late wake-up does not slow the next frame down.
  const double now = static_cast<double>(NowMs());
  lastFrameMs_ = now - scheduledFrameMs_ < framePeriodMs_ ? scheduledFrameMs_ : now;
  std::vector<HWND> due;
  for (auto& [hwnd, record] : windows_) {
    if (record->kind != NativeKind::Pane || !record->frameRequested || record->destroying) continue;
    record->frameRequested = false;
    due.push_back(hwnd);
  }
  for (HWND pane : due) Report(pane, [h = ToHandle(pane)](BackendEvents& e) { e.FrameDue(h); });
}

void Win32Backend::RequestFrame(NativeHandle window) {
  WindowRecord* pane = FindKind(window, NativeKind::Pane);
  if (!pane) return;
  pane->frameRequested = true;
  ArmFrameClock();
}

}  // namespace platform::win32
