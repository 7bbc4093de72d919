// The inspector's hook: loaded by the system into the program's UI thread (a WH_GETMESSAGE
// hook, as Spy-style tools use) to read what only the owning process can read everywhere:
// the menu bar. Asked by a registered message, it writes the menu, one fact per line as
// the inspector prints them, into a shared memory block and signals the inspector.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "tests/e2e_windows/inspector_shared.h"

namespace {

using inspector::Escaped;
using inspector::Narrow;

std::string DumpMenu(HWND frame) {
  std::string out;
  HMENU bar = GetMenu(frame);
  const int popups = GetMenuItemCount(bar);
  for (int p = 0; p < popups; ++p) {
    wchar_t text[256] = {};
    GetMenuStringW(bar, static_cast<UINT>(p), text, 256, MF_BYPOSITION);
    out += "popup\t" + std::to_string(p) + "\t" + Escaped(Narrow(text)) + "\n";
    HMENU popup = GetSubMenu(bar, p);
    const int items = GetMenuItemCount(popup);
    for (int i = 0; i < items; ++i) {
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
      wchar_t itemText[256] = {};
      info.dwTypeData = itemText;
      info.cch = 256;
      if (!GetMenuItemInfoW(popup, static_cast<UINT>(i), TRUE, &info)) continue;
      if (info.fType & MFT_SEPARATOR) {
        out += "separator\n";
        continue;
      }
      out += "item\t" + std::to_string(info.wID) + "\t";
      out += (info.fState & MFS_CHECKED) ? "checked" : "unchecked";
      out += (info.fState & MFS_GRAYED) ? ",grayed" : ",enabled";
      // Appended piece by piece: GCC 12 warns (-Wrestrict) about the inlined copy of
      // "\t" + std::string, wrongly.
      out += '\t';
      out += Escaped(Narrow(itemText));
      out += '\n';
    }
  }
  return out;
}

void Answer(const std::string& text) {
  HANDLE mapping = OpenFileMappingW(FILE_MAP_WRITE, FALSE, inspector::kSharedName);
  HANDLE done = OpenEventW(EVENT_MODIFY_STATE, FALSE, inspector::kDoneName);
  if (mapping && done) {
    if (auto* block = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, inspector::kSharedSize))) {
      const DWORD length = static_cast<DWORD>(std::min<std::size_t>(text.size(), inspector::kSharedSize - sizeof(DWORD)));
      std::memcpy(block + sizeof(DWORD), text.data(), length);
      std::memcpy(block, &length, sizeof length);
      UnmapViewOfFile(block);
      SetEvent(done);
    }
  }
  if (mapping) CloseHandle(mapping);
  if (done) CloseHandle(done);
}

}  // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK InspectorGetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
  static const UINT ask = RegisterWindowMessageW(inspector::kAskMessage);
  const MSG* msg = reinterpret_cast<const MSG*>(lParam);
  if (code == HC_ACTION && wParam == PM_REMOVE && msg && msg->message == ask && msg->hwnd)
    Answer(DumpMenu(msg->hwnd));
  return CallNextHookEx(nullptr, code, wParam, lParam);
}
