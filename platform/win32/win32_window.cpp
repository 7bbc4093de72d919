// Win32 backend: the frame (a top-level window with the menu bar), the pane (the view, a
// child window with its own device context) and the status bar (the common control),
// their layout in the frame's client area and the size, damage and close reports they
// produce.
#include "platform/win32/win32_platform.h"

#include <commctrl.h>

#include <algorithm>

namespace platform::win32 {
namespace {

WindowRecord* RecordOf(HWND hwnd) {
  return reinterpret_cast<WindowRecord*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

// Reports the new size when it differs from the last one reported for the window.
void ReportSizeIfChanged(WindowRecord& record, int cx, int cy) {
  if (record.destroying || (cx == record.reportedWidth && cy == record.reportedHeight)) return;
  record.reportedWidth = cx;
  record.reportedHeight = cy;
  record.system->Report(record.hwnd,
                        [h = ToHandle(record.hwnd), cx, cy](BackendEvents& e) { e.Resized(h, cx, cy); });
}

// The caption's and the task bar's icons at the sizes of the frame's DPI; the ones they
// replace go once the frame no longer shows them.
void SetFrameIcons(WindowRecord& frame, UINT dpi) {
  if (!frame.iconId) return;
  HICON big = LoadIconForDpi(frame.iconId, SM_CXICON, dpi);
  HICON small = LoadIconForDpi(frame.iconId, SM_CXSMICON, dpi);
  SendMessageW(frame.hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  SendMessageW(frame.hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  if (frame.bigIcon) DestroyIcon(frame.bigIcon);
  if (frame.smallIcon) DestroyIcon(frame.smallIcon);
  frame.bigIcon = big;
  frame.smallIcon = small;
}

// The bar's text in the system's status font at `dpi`; the control takes its height from
// its font, so it is set when the bar is made and again when the frame's DPI changes.
void SetStatusBarFont(WindowRecord& bar, UINT dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) return;
  HFONT font = CreateFontIndirectW(&metrics.lfStatusFont);
  if (!font) return;
  SendMessageW(bar.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (bar.font) DeleteObject(bar.font);
  bar.font = font;
}

// Sizes are given for 96 DPI; the program is DPI-aware, so they grow with the display's.
int Scaled(int value, UINT dpi) { return MulDiv(value, static_cast<int>(dpi), 96); }

// The frame's outer size for `dpi` when it moves to a monitor of that DPI: its client area
// keeps its size in logical units, the decorations are the system's at the new DPI.
// False leaves the size to the system (a minimised frame has no client area to keep).
bool SizeForDpi(HWND frame, UINT dpi, SIZE& size) {
  RECT client;
  if (IsIconic(frame) || !GetClientRect(frame, &client)) return false;
  const int current = static_cast<int>(GetDpiForWindow(frame));
  if (current <= 0) return false;
  RECT outer{0, 0, MulDiv(client.right, static_cast<int>(dpi), current),
             MulDiv(client.bottom, static_cast<int>(dpi), current)};
  const auto style = static_cast<DWORD>(GetWindowLongW(frame, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongW(frame, GWL_EXSTYLE));
  if (!AdjustWindowRectExForDpi(&outer, style, GetMenu(frame) != nullptr, exStyle, dpi))
    return false;
  size = {outer.right - outer.left, outer.bottom - outer.top};
  return true;
}

}  // namespace

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* frame = RecordOf(hwnd);
  if (!frame || frame->destroying) return DefWindowProcW(hwnd, message, wParam, lParam);
  if (HandleMenuMessage(*frame, message, wParam, lParam)) return 0;
  if (frame->system->HandleSystemLoopMessage(message, wParam, hwnd)) return 0;
  switch (message) {
    case WM_CLOSE:
      // The core decides whether the window goes.
      frame->system->Report(hwnd, [h = ToHandle(hwnd)](BackendEvents& e) { e.CloseRequested(h); });
      return 0;
    case WM_SIZE: {
      frame->minimized = wParam == SIZE_MINIMIZED;
      frame->system->LayoutFrame(*frame);
      ReportSizeIfChanged(*frame, frame->minimized ? 0 : LOWORD(lParam),
                          frame->minimized ? 0 : HIWORD(lParam));
      return 0;
    }
    case WM_WINDOWPOSCHANGED:
      frame->system->FollowMonitorOf(*frame, false);
      return DefWindowProcW(hwnd, message, wParam, lParam);  // which sends WM_SIZE and WM_MOVE
    case WM_DISPLAYCHANGE:
      frame->system->FollowMonitorOf(*frame, true);
      return 0;
    case WM_SETTINGCHANGE:
      // The user may have changed the system's fonts or metrics: the bar takes the status
      // font again, and the view the room the bar leaves.
      if (WindowRecord* bar = frame->system->ChildOf(hwnd, NativeKind::StatusBar)) {
        SetStatusBarFont(*bar, GetDpiForWindow(hwnd));
        frame->system->LayoutFrame(*frame);
      }
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_SETFOCUS:
      if (WindowRecord* pane = frame->system->ChildOf(hwnd, NativeKind::Pane)) SetFocus(pane->hwnd);
      return 0;
    case WM_GETDPISCALEDSIZE:
      return SizeForDpi(hwnd, static_cast<UINT>(wParam), *reinterpret_cast<SIZE*>(lParam));
    case WM_DPICHANGED: {
      // The system's rectangle is the one WM_GETDPISCALEDSIZE answered, placed where the
      // frame moved to. The bars' metrics and the icons change with the DPI even when the
      // size does not.
      const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
      if (WindowRecord* bar = frame->system->ChildOf(hwnd, NativeKind::StatusBar))
        SetStatusBarFont(*bar, HIWORD(wParam));
      SetFrameIcons(*frame, HIWORD(wParam));
      SetWindowPos(hwnd, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      frame->system->LayoutFrame(*frame);
      return 0;
    }
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

// NOTE: nothing is drawn here. The pane's pixels come from GL, drawn when the core
// dispatches the paint this report leads to; the system's paint is only validated.
LRESULT CALLBACK PaneProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowRecord* pane = RecordOf(hwnd);
  if (!pane || pane->destroying) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(hwnd, &paint);
      EndPaint(hwnd, &paint);
      pane->system->Report(hwnd, [h = ToHandle(hwnd)](BackendEvents& e) { e.Damaged(h); });
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_GETOBJECT:
      if (pane->automation) {
        if (const auto answer = pane->automation->Answer(wParam, lParam)) return *answer;
      }
      break;
    case WM_SIZE:
      ReportSizeIfChanged(*pane, LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_MOUSEACTIVATE:
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The outer size is scaled for the DPI of the monitor the frame opens on, which only the
// window knows once it exists (the system's DPI is the primary monitor's at log-on).
HWND Win32Backend::CreateFrame(const NativeWindowDesc& desc, WindowRecord& record) {
  const bool placed = desc.x != kDefaultPosition && desc.y != kDefaultPosition;
  const bool sized = desc.width != kDefaultPosition && desc.height != kDefaultPosition;
  const int x = placed ? desc.x : CW_USEDEFAULT;
  const int y = placed ? desc.y : CW_USEDEFAULT;
  const UINT systemDpi = GetDpiForSystem();
  const int width = sized ? Scaled(desc.width, systemDpi) : CW_USEDEFAULT;
  const int height = sized ? Scaled(desc.height, systemDpi) : CW_USEDEFAULT;
  if (desc.menu) record.menuBar = BuildMenuBar(*desc.menu, record.popups);
  record.accelerators = CreateAcceleratorTableFor(desc.accelerators);
  // The frame clips its children: the view's GL pixels are never painted over.
  HWND hwnd = CreateWindowExW(0, kFrameClass, Widen(desc.title).c_str(),
                              WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, x, y, width, height,
                              nullptr, record.menuBar, GetModuleHandleW(nullptr), nullptr);
  const UINT dpi = hwnd ? GetDpiForWindow(hwnd) : systemDpi;
  if (sized && dpi != systemDpi) {
    SetWindowPos(hwnd, nullptr, 0, 0, Scaled(desc.width, dpi), Scaled(desc.height, dpi),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // The requested size stays where the monitor holds it; on a smaller one the frame is
  // shrunk to its work area.
  if (hwnd) KeepInWorkArea(hwnd);
  return hwnd;
}

HWND Win32Backend::CreatePane(WindowRecord& frame, WindowRecord&) {
  RECT client;
  GetClientRect(frame.hwnd, &client);
  return CreateWindowExW(0, kPaneClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                         0, 0, client.right, client.bottom, frame.hwnd, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

HWND Win32Backend::CreateStatusBar(WindowRecord& frame, WindowRecord&) {
  return CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0,
                         0, frame.hwnd, nullptr, GetModuleHandleW(nullptr), nullptr);
}

NativeHandle Win32Backend::CreateNativeWindow(const NativeWindowDesc& desc) {
  auto record = std::make_unique<WindowRecord>();
  record->system = this;
  record->kind = desc.kind;
  WindowRecord* frame = nullptr;
  if (desc.kind != NativeKind::Frame) {
    frame = FindKind(desc.parent, NativeKind::Frame);
    if (!frame) return 0;
  }
  // The window procedures find the record through the window's user data, set once the
  // window exists; what is sent during creation goes to the default procedure.
  HWND hwnd = nullptr;
  switch (desc.kind) {
    case NativeKind::Frame: hwnd = CreateFrame(desc, *record); break;
    case NativeKind::Pane: hwnd = CreatePane(*frame, *record); break;
    case NativeKind::StatusBar: hwnd = CreateStatusBar(*frame, *record); break;
  }
  if (!hwnd) {
    ReleaseRecord(*record);
    return 0;
  }
  record->hwnd = hwnd;
  record->frame = frame ? frame->hwnd : hwnd;
  if (desc.kind != NativeKind::StatusBar) SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record.get()));
  if (desc.kind == NativeKind::Pane) {
    record->dc = GetDC(hwnd);
    record->automation = std::make_unique<ViewAutomation>(hwnd);
  }
  if (desc.kind == NativeKind::Frame) {
    if (desc.icon) record->iconId = desc.icon->id;
    SetFrameIcons(*record, GetDpiForWindow(hwnd));
    FollowMonitorOf(*record, true);
  }
  if (desc.kind == NativeKind::StatusBar) SetStatusBarFont(*record, GetDpiForWindow(frame->hwnd));
  WindowRecord* registered = Register(std::move(record));
  if (frame) LayoutFrame(*frame);
  return ToHandle(registered->hwnd);
}

void Win32Backend::ReleaseRecord(WindowRecord& record) {
  if (record.accelerators) DestroyAcceleratorTable(record.accelerators);
  if (record.menuBar && !record.hwnd) DestroyMenu(record.menuBar);  // a window destroys its own
  if (record.bigIcon) DestroyIcon(record.bigIcon);
  if (record.smallIcon) DestroyIcon(record.smallIcon);
  if (record.font) DeleteObject(record.font);
  record.accelerators = nullptr;
  record.font = nullptr;
  record.bigIcon = record.smallIcon = nullptr;
}

// Children go before their frame; a pane's context is released before its window goes.
void Win32Backend::DestroyNativeWindow(NativeHandle window) {
  WindowRecord* record = Find(ToHwnd(window));
  if (!record) return;
  if (record->kind == NativeKind::Frame) {
    std::vector<HWND> children;
    for (const auto& [hwnd, child] : windows_) {
      if (child->frame == record->hwnd && hwnd != record->hwnd) children.push_back(hwnd);
    }
    for (HWND child : children) DestroyNativeWindow(ToHandle(child));
  }
  record->destroying = true;
  record->automation.reset();
  if (record->kind == NativeKind::Pane && record->dc) {
    if (wglGetCurrentDC() == record->dc) wglMakeCurrent(nullptr, nullptr);
    ReleaseDC(record->hwnd, record->dc);
  }
  HWND hwnd = record->hwnd;
  HWND frame = record->frame;
  ::DestroyWindow(hwnd);
  ReleaseRecord(*record);
  windows_.erase(hwnd);
  std::erase(frameOrder_, hwnd);
  if (hwnd != frame) {
    if (WindowRecord* owner = Find(frame)) LayoutFrame(*owner);
  }
}

void Win32Backend::ShowNativeWindow(NativeHandle window, bool show) {
  WindowRecord* record = Find(ToHwnd(window));
  if (!record) return;
  ::ShowWindow(record->hwnd, show ? SW_SHOW : SW_HIDE);
  if (record->kind != NativeKind::Frame) {
    if (WindowRecord* frame = Find(record->frame)) LayoutFrame(*frame);
  } else if (show) {
    UpdateWindow(record->hwnd);
  }
}

// A frame's caption; the view pane's text is its name for the system's accessibility.
void Win32Backend::SetWindowTitle(NativeHandle window, const std::string& title) {
  WindowRecord* record = Find(ToHwnd(window));
  if (record && record->kind != NativeKind::StatusBar)
    SetWindowTextW(record->hwnd, Widen(title).c_str());
}

void Win32Backend::SetAccessibleDescription(NativeHandle window, const std::string& description) {
  WindowRecord* pane = FindKind(window, NativeKind::Pane);
  if (pane && pane->automation) pane->automation->SetDescription(description);
}

void Win32Backend::GetClientSize(NativeHandle window, int& cx, int& cy) {
  cx = cy = 0;
  WindowRecord* record = Find(ToHwnd(window));
  if (!record) return;
  RECT client;
  GetClientRect(record->hwnd, &client);
  cx = client.right;
  cy = client.bottom;
}

// The status bar sizes itself at the bottom (on WM_SIZE); the pane takes the rest.
void Win32Backend::LayoutFrame(WindowRecord& frame) {
  if (frame.kind != NativeKind::Frame || frame.minimized) return;
  RECT client;
  GetClientRect(frame.hwnd, &client);
  int paneHeight = client.bottom;
  if (WindowRecord* bar = ChildOf(frame.hwnd, NativeKind::StatusBar)) {
    SendMessageW(bar->hwnd, WM_SIZE, 0, 0);
    ApplyStatusParts(*bar);
    if (IsWindowVisible(bar->hwnd)) {
      RECT barRect;
      GetWindowRect(bar->hwnd, &barRect);
      paneHeight = std::max<int>(0, paneHeight - (barRect.bottom - barRect.top));
    }
  }
  if (WindowRecord* pane = ChildOf(frame.hwnd, NativeKind::Pane))
    MoveWindow(pane->hwnd, 0, 0, client.right, paneHeight, TRUE);
}

}  // namespace platform::win32
