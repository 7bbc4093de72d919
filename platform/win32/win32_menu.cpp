// Win32 backend: the frame's menu bar, built from the menu resource. The system keeps
// each item's check mark and enabled state, which only the core sets (SetMenuItemState);
// the frame reports chosen items and accelerators (Command), popups about to open
// (MenuPopupOpening) and the highlighted item (MenuItemSelected).
#include "platform/win32/win32_platform.h"

#include <algorithm>

namespace platform::win32 {

HMENU BuildMenuBar(const MenuResource& menu, std::vector<HMENU>& popups) {
  HMENU bar = CreateMenu();
  for (const MenuPopup& popup : menu.popups) {
    HMENU items = CreatePopupMenu();
    for (const MenuItem& item : popup.items) {
      if (item.kind == MenuItem::Kind::Separator) {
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
  Win32Backend& system = *frame.system;
  const NativeHandle handle = ToHandle(frame.hwnd);
  switch (message) {
    case WM_COMMAND: {
      // Menu items (code 0) and accelerators (code 1); controls carry their window.
      if (lParam != 0 || HIWORD(wParam) > 1) return false;
      const CommandId id = LOWORD(wParam);
      system.Report(frame.hwnd, [handle, id](BackendEvents& e) { e.Command(handle, id); });
      return true;
    }
    case WM_INITMENUPOPUP: {
      if (HIWORD(lParam)) return false;  // the window menu
      const auto found = std::find(frame.popups.begin(), frame.popups.end(),
                                   reinterpret_cast<HMENU>(wParam));
      if (found == frame.popups.end()) return false;
      const int index = static_cast<int>(found - frame.popups.begin());
      system.Report(frame.hwnd, [handle, index](BackendEvents& e) { e.MenuPopupOpening(handle, index); });
      return true;
    }
    case WM_MENUSELECT: {
      const UINT flags = HIWORD(wParam);
      const bool closed = flags == 0xFFFF && lParam == 0;
      const bool command = !closed && !(flags & (MF_POPUP | MF_SEPARATOR | MF_SYSMENU));
      const CommandId id = command ? LOWORD(wParam) : 0;
      system.Report(frame.hwnd, [handle, id](BackendEvents& e) { e.MenuItemSelected(handle, id); });
      return true;
    }
    default:
      return false;
  }
}

void Win32Backend::SetMenuItemState(NativeHandle frame, CommandId id, bool enabled, bool checked) {
  WindowRecord* record = FindKind(frame, NativeKind::Frame);
  if (!record || !record->menuBar) return;
  EnableMenuItem(record->menuBar, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
  CheckMenuItem(record->menuBar, id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace platform::win32
