// Win32 backend: the frame's menu bar, built from the menu description. The system keeps
// each item's check mark and enabled state, which only the core sets (SetMenuItemState);
// the frame reports chosen items and accelerators (Command), popups about to open
// (MenuPopupOpening) and the highlighted item (MenuItemSelected).
#include "platform/win32/win32_platform.h"

#include <algorithm>

namespace platform::win32 {

HMENU BuildMenuBar(const std::vector<MenuPopupDesc>& menu, std::vector<HMENU>& popups) {
  HMENU bar = CreateMenu();
  for (const MenuPopupDesc& popup : menu) {
    HMENU items = CreatePopupMenu();
    for (const MenuItemDesc& item : popup.items) {
      if (item.separator) {
        AppendMenuW(items, MF_SEPARATOR, 0, nullptr);
      } else {
        AppendMenuW(items, MF_STRING | (item.checked ? MF_CHECKED : MF_UNCHECKED), item.id,
                    Widen(item.text).c_str());
      }
    }
    AppendMenuW(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(items),
                Widen(popup.text).c_str());
    popups.push_back(items);
  }
  return bar;
}

bool HandleMenuMessage(WindowRecord& frame, UINT message, WPARAM wParam, LPARAM lParam) {
  Win32System& system = *frame.system;
  const Handle handle = ToHandle(frame.hwnd);
  switch (message) {
    case WM_COMMAND: {
      // Menu items (code 0) and accelerators (code 1); controls carry their window.
      if (lParam != 0 || HIWORD(wParam) > 1) return false;
      const unsigned id = LOWORD(wParam);
      system.Report(frame.hwnd, [handle, id](Events& e) { e.Command(handle, id); });
      return true;
    }
    case WM_INITMENUPOPUP: {
      if (HIWORD(lParam)) return false;  // the window menu
      const auto found = std::find(frame.popups.begin(), frame.popups.end(),
                                   reinterpret_cast<HMENU>(wParam));
      if (found == frame.popups.end()) return false;
      const int index = static_cast<int>(found - frame.popups.begin());
      system.Report(frame.hwnd, [handle, index](Events& e) { e.MenuPopupOpening(handle, index); });
      return true;
    }
    case WM_MENUSELECT: {
      const UINT flags = HIWORD(wParam);
      const bool closed = flags == 0xFFFF && lParam == 0;
      const bool command = !closed && !(flags & (MF_POPUP | MF_SEPARATOR | MF_SYSMENU));
      const unsigned id = command ? LOWORD(wParam) : 0;
      system.Report(frame.hwnd, [handle, id](Events& e) { e.MenuItemSelected(handle, id); });
      return true;
    }
    default:
      return false;
  }
}

void Win32System::SetMenuItemState(Handle frame, unsigned id, bool enabled, bool checked) {
  WindowRecord* record = FindKind(frame, WindowKind::Frame);
  if (!record || !record->menuBar) return;
  EnableMenuItem(record->menuBar, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  CheckMenuItem(record->menuBar, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace platform::win32
