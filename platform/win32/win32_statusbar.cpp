// Win32 backend: the status bar (the common control) and its parts. Pane 0 stretches and
// shows the message text without a border; the indicator panes keep a fixed width, as
// wide as their reserved characters in the bar's font, and look sunken. The lock keys
// are read with GetKeyState.
#include "platform/win32/win32_platform.h"

#include <commctrl.h>

#include <algorithm>

namespace platform::win32 {
namespace {

// Average width of a capital letter in the bar's font: indicator texts are capitals (or
// narrower katakana), so a pane keeps its width whether it shows its text or not.
int CapitalWidth(HWND bar) {
  HDC dc = GetDC(bar);
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(bar, WM_GETFONT, 0, 0));
  HGDIOBJ previous = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  GetTextExtentPoint32W(dc, L"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 26, &size);
  SelectObject(dc, previous);
  ReleaseDC(bar, dc);
  return (size.cx + 25) / 26;
}

}  // namespace

std::vector<int> StatusPartEdges(const std::vector<int>& widthChars, int charWidth, int barWidth,
                                 int borderWidth) {
  std::vector<int> edges(widthChars.size());
  int right = barWidth;
  // A bar too narrow for its indicators squeezes the leftmost ones to nothing; a negative
  // edge would mean "to the end of the bar".
  for (std::size_t i = widthChars.size(); i-- > 1;) {
    edges[i] = std::max(0, right);
    right -= widthChars[i] * charWidth + 2 * borderWidth;
  }
  if (!edges.empty()) edges[0] = widthChars.size() == 1 ? -1 : std::max(0, right);
  return edges;
}

// The indicators sit left of the size grip.
void ApplyStatusParts(WindowRecord& bar) {
  if (bar.paneWidthChars.empty()) return;
  RECT client;
  GetClientRect(bar.hwnd, &client);
  const int grip = GetSystemMetrics(SM_CXVSCROLL);
  int borders[3] = {};
  SendMessageW(bar.hwnd, SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
  std::vector<int> edges = StatusPartEdges(bar.paneWidthChars, CapitalWidth(bar.hwnd),
                                           client.right - grip, borders[2] + 3);
  SendMessageW(bar.hwnd, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void Win32Backend::SetStatusPanes(NativeHandle bar, const std::vector<StatusPane>& panes) {
  WindowRecord* record = FindKind(bar, NativeKind::StatusBar);
  if (!record) return;
  record->paneWidthChars.clear();
  for (const StatusPane& pane : panes) record->paneWidthChars.push_back(pane.minWidthChars);
  ApplyStatusParts(*record);
  for (std::size_t i = 0; i < panes.size(); ++i) SetStatusPaneText(bar, static_cast<int>(i), panes[i].text);
}

void Win32Backend::SetStatusPaneText(NativeHandle bar, int index, const std::string& text) {
  WindowRecord* record = FindKind(bar, NativeKind::StatusBar);
  if (!record || index < 0 || index >= static_cast<int>(record->paneWidthChars.size())) return;
  const WPARAM part = static_cast<WPARAM>(index) | (index == 0 ? SBT_NOBORDERS : 0);
  SendMessageW(record->hwnd, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(Widen(text).c_str()));
}

KeyboardLocks ReadKeyboardLocks() {
  auto toggled = [](int key) { return (GetKeyState(key) & 1) != 0; };
  return {toggled(VK_CAPITAL), toggled(VK_NUMLOCK), toggled(VK_SCROLL), toggled(VK_KANA)};
}

KeyboardLocks Win32Backend::GetKeyboardLocks() { return ReadKeyboardLocks(); }

}  // namespace platform::win32
