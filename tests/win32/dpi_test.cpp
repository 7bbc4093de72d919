// Per-monitor DPI: a frame that moves to a monitor of another DPI keeps its client size in
// logical units (WM_GETDPISCALEDSIZE) and takes the rectangle the system suggests
// (WM_DPICHANGED), also in the middle of a drag. The messages are sent with chosen DPIs,
// as the system sends them when the frame crosses to another monitor.
#include "tests/win32/backend_fixture.h"

#include <algorithm>
#include <map>

namespace win32_test {
namespace {

using DpiTest = Win32Test;

SIZE Extent(const RECT& rect) { return {rect.right - rect.left, rect.bottom - rect.top}; }

// The decorations of the frame (caption, borders, menu bar) at `dpi`.
SIZE DecorationsAt(HWND frame, UINT dpi) {
  RECT none{0, 0, 0, 0};
  AdjustWindowRectExForDpi(&none, static_cast<DWORD>(GetWindowLongW(frame, GWL_STYLE)), TRUE,
                           static_cast<DWORD>(GetWindowLongW(frame, GWL_EXSTYLE)), dpi);
  return Extent(none);
}

// What the system does as the frame is dragged onto a monitor of `dpi`: asks for the
// scaled size, then suggests that size where the frame now is.
RECT MoveToMonitorOf(HWND frame, UINT dpi) {
  SIZE size{};
  EXPECT_TRUE(SendMessageW(frame, WM_GETDPISCALEDSIZE, dpi, reinterpret_cast<LPARAM>(&size)));
  RECT suggested{40, 30, 40 + size.cx, 30 + size.cy};
  SendMessageW(frame, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
  return suggested;
}

TEST_F(DpiTest, AtAnotherMonitorsDpiTheClientAreaKeepsItsLogicalSize) {
  HWND frame = CreateMainFrame();
  const UINT dpi = GetDpiForWindow(frame);
  RECT client;
  GetClientRect(frame, &client);
  for (UINT target : {96u, 120u, 144u, 192u, 288u}) {
    SIZE size{};
    ASSERT_TRUE(SendMessageW(frame, WM_GETDPISCALEDSIZE, target, reinterpret_cast<LPARAM>(&size)))
        << target << " DPI: the frame answers with its own size";
    const SIZE decorations = DecorationsAt(frame, target);
    // Logical units (1/96 inch) of the client area before and after, to a pixel's rounding.
    EXPECT_NEAR((size.cx - decorations.cx) * 96.0 / target, client.right * 96.0 / dpi, 1.0)
        << target << " DPI";
    EXPECT_NEAR((size.cy - decorations.cy) * 96.0 / target, client.bottom * 96.0 / dpi, 1.0)
        << target << " DPI";
  }
}

// Crossing to a 150 % monitor while dragging: the frame takes the suggested rectangle, its
// view is laid out and reported at the new size and painted inside the drag's loop.
TEST_F(DpiTest, DuringADragToAnotherMonitorTheSuggestedRectangleIsTakenAndTheViewFollows) {
  HWND frame = CreateMainFrame();
  const NativeHandle pane = CreateChild(NativeKind::Pane, frame);
  const NativeHandle bar = CreateChild(NativeKind::StatusBar, frame);
  ShowWindow(frame, SW_SHOW);
  Drain();
  events.reports.clear();

  SendMessageW(frame, WM_ENTERSIZEMOVE, 0, 0);
  const RECT suggested = MoveToMonitorOf(frame, 144);
  system->RequestFrame(pane);
  const ULONGLONG end = GetTickCount64() + 300;
  while (GetTickCount64() < end) {
    MsgWaitForMultipleObjectsEx(0, nullptr, 10, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }

  RECT outer;
  GetWindowRect(frame, &outer);
  EXPECT_EQ(outer.left, suggested.left);
  EXPECT_EQ(outer.top, suggested.top);
  EXPECT_EQ(Extent(outer).cx, Extent(suggested).cx);
  EXPECT_EQ(Extent(outer).cy, Extent(suggested).cy);
  RECT client, view, status;
  GetClientRect(frame, &client);
  GetClientRect(ToHwnd(pane), &view);
  GetWindowRect(ToHwnd(bar), &status);
  EXPECT_EQ(view.right, client.right) << "the view fills the new width";
  EXPECT_EQ(view.bottom, client.bottom - Extent(status).cy) << "and the height above the bar";
  const Report resized{"Resized", pane, view.right, view.bottom};
  EXPECT_NE(std::find(events.reports.begin(), events.reports.end(), resized), events.reports.end())
      << "the new size is reported during the drag";
  EXPECT_EQ(events.Count("FrameDue"), 1) << "and the view painted at it";
  SendMessageW(frame, WM_EXITSIZEMOVE, 0, 0);
}

// The status bar shows the system's status font for the frame's DPI, from its start and
// after each move to a monitor of another DPI, and its height follows the font.
TEST_F(DpiTest, TheStatusBarTakesTheStatusFontOfEachDpi) {
  HWND frame = CreateMainFrame();
  HWND bar = ToHwnd(CreateChild(NativeKind::StatusBar, frame));
  ShowWindow(frame, SW_SHOW);
  std::map<UINT, int> heights;
  for (UINT dpi : {GetDpiForWindow(frame), 192u, 96u, 144u}) {
    if (!heights.empty()) MoveToMonitorOf(frame, dpi);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi));
    LOGFONTW shown{};
    const auto font = reinterpret_cast<HFONT>(SendMessageW(bar, WM_GETFONT, 0, 0));
    ASSERT_TRUE(font && GetObjectW(font, sizeof shown, &shown)) << dpi << " DPI";
    EXPECT_EQ(shown.lfHeight, metrics.lfStatusFont.lfHeight) << dpi << " DPI";
    EXPECT_STREQ(shown.lfFaceName, metrics.lfStatusFont.lfFaceName) << dpi << " DPI";
    RECT rect;
    GetWindowRect(bar, &rect);
    heights[dpi] = Extent(rect).cy;
  }
  EXPECT_GT(heights[192], heights[96]) << "the bar grows with its font";
}

// The frame's icons have the system's icon sizes for the frame's DPI (32 and 16 pixels at
// 96 DPI, 64 and 32 at 192), from its start and after each move to another DPI.
TEST_F(DpiTest, TheFramesIconsHaveTheIconSizesOfItsDpi) {
  HWND frame = CreateMainFrame();
  bool first = true;
  for (UINT dpi : {GetDpiForWindow(frame), 192u, 120u, 144u, 96u}) {
    if (!first) MoveToMonitorOf(frame, dpi);
    first = false;
    const auto icon = [&](WPARAM which) {
      return IconWidth(reinterpret_cast<HICON>(SendMessageW(frame, WM_GETICON, which, 0)));
    };
    EXPECT_EQ(icon(ICON_BIG), GetSystemMetricsForDpi(SM_CXICON, dpi)) << dpi << " DPI";
    EXPECT_EQ(icon(ICON_SMALL), GetSystemMetricsForDpi(SM_CXSMICON, dpi)) << dpi << " DPI";
  }
}

}  // namespace
}  // namespace win32_test
