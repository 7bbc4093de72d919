/*
 * Answers the backend's monitor questions from a list the test chooses, and records its timer
 * requests before passing them on to the system. Calls() resets the shared static state and hands
 * out the functions, which read that state anew at each call, so a test can move the frame by
 * changing frameOn between calls. The monitor functions form a chain: a window gives a handle, the
 * handle a device name, the name a refresh rate.
 */
#include "tests/win32/pacing_stand_in.h"

#include <timeapi.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace win32_test {
namespace {

HMONITOR WINAPI MonitorOfWindow(HWND, DWORD) {
  // The handle is the index plus one, so that the first monitor is not a null handle: frameOn 1
  // gives handle 2, which Find turns back into monitors[1].
  return reinterpret_cast<HMONITOR>(PacingStandIn::frameOn + 1);
}

const StandInMonitor* Find(HMONITOR monitor) {
  const auto index = reinterpret_cast<std::uintptr_t>(monitor);
  return index >= 1 && index <= PacingStandIn::monitors.size() ? &PacingStandIn::monitors[index - 1]
                                                               : nullptr;
}

BOOL WINAPI MonitorInfo(HMONITOR monitor, LPMONITORINFO info) {
  const StandInMonitor* found = Find(monitor);
  if (!found || info->cbSize < sizeof(MONITORINFOEXW)) return FALSE;
  auto* extended = reinterpret_cast<MONITORINFOEXW*>(info);
  extended->rcMonitor = extended->rcWork = {0, 0, 1920, 1080};
  extended->dwFlags = 0;
  found->device.copy(extended->szDevice, CCHDEVICENAME - 1);
  // copy() writes no terminator, so it is put after the name, or in the last element when the name
  // was cut.
  extended->szDevice[std::min<std::size_t>(found->device.size(), CCHDEVICENAME - 1)] = L'\0';
  return TRUE;
}

BOOL WINAPI DisplaySettings(LPCWSTR device, DWORD mode, DEVMODEW* settings) {
  if (!device || mode != ENUM_CURRENT_SETTINGS) return FALSE;
  for (const StandInMonitor& monitor : PacingStandIn::monitors) {
    if (monitor.device != device) continue;
    settings->dmFields = DM_DISPLAYFREQUENCY;
    settings->dmDisplayFrequency = monitor.hertz;
    return TRUE;
  }
  return FALSE;
}

UINT_PTR WINAPI CoalescableTimer(HWND window, UINT_PTR id, UINT elapse, TIMERPROC call, ULONG tolerance) {
  PacingStandIn::asked.push_back("timer " + std::to_string(elapse) +
                                 (tolerance == TIMERV_NO_COALESCING ? " no-coalescing" : " coalescing"));
  return SetCoalescableTimer(window, id, elapse, call, tolerance);
}

BOOL WINAPI StopTimer(HWND window, UINT_PTR id) {
  PacingStandIn::asked.push_back("kill");
  return KillTimer(window, id);
}

UINT WINAPI BeginPeriod(UINT ms) {
  PacingStandIn::asked.push_back("resolution " + std::to_string(ms));
  return timeBeginPeriod(ms);
}

UINT WINAPI EndPeriod(UINT ms) {
  PacingStandIn::asked.push_back("resolution " + std::to_string(ms) + " end");
  return timeEndPeriod(ms);
}

}  // namespace

platform::win32::PacingCalls PacingStandIn::Calls(std::vector<StandInMonitor> chosen) {
  // This replaces what an earlier test left, so Calls() has to come before a test sets frameOn or
  // reads asked.
  monitors = std::move(chosen);
  frameOn = 0;
  asked.clear();
  return {MonitorOfWindow, MonitorInfo, DisplaySettings, CoalescableTimer, StopTimer, BeginPeriod, EndPeriod};
}

}  // namespace win32_test
