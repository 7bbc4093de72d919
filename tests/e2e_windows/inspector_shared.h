// What the inspector and its hook agree on: names of the shared block and event, the
// message that asks the hook for the menu, and how a text is written out. Included after
// <windows.h>.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace inspector {

inline constexpr wchar_t kSharedName[] = L"Local\\VantorelInspectorMenu";
inline constexpr wchar_t kDoneName[] = L"Local\\VantorelInspectorMenuDone";
inline constexpr wchar_t kAskMessage[] = L"VantorelInspectorDumpMenu";
inline constexpr std::size_t kSharedSize = 64 * 1024;

// UTF-16 from the API as UTF-8.
inline std::string Narrow(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr,
                                         nullptr);
  std::string out(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), length, nullptr, nullptr);
  return out;
}

// Tabs and line breaks inside a text are shown escaped, so one fact stays one line.
inline std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

}  // namespace inspector
