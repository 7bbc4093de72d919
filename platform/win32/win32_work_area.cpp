// Win32 backend: the work area of the monitor a window is on (the screen less the task
// bar), and keeping a window within it.
#include "platform/win32/win32_platform.h"

namespace platform::win32 {
namespace {

ScreenRect chosenWorkArea;

}  // namespace

void ChooseWorkArea(const ScreenRect& area) { chosenWorkArea = area; }

ScreenRect WorkAreaOf(HWND window) {
  if (chosenWorkArea.width > 0 && chosenWorkArea.height > 0) return chosenWorkArea;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  RECT work;
  if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info)) {
    work = info.rcWork;
  } else if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
    return {};
  }
  return {work.left, work.top, work.right - work.left, work.bottom - work.top};
}

void KeepInWorkArea(HWND window) {
  RECT rect;
  if (!GetWindowRect(window, &rect)) return;
  const ScreenRect now{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
  const ScreenRect kept = KeepWithinWorkArea(now, WorkAreaOf(window));
  if (kept != now)
    SetWindowPos(window, nullptr, kept.x, kept.y, kept.width, kept.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace platform::win32
