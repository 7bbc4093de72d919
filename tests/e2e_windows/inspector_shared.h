// What the inspector and its hook agree on: names of the shared block and event, and the
// message that asks the hook for the menu.
#pragma once

#include <cstddef>

namespace inspector {

inline constexpr wchar_t kSharedName[] = L"Local\\VantorelInspectorMenu";
inline constexpr wchar_t kDoneName[] = L"Local\\VantorelInspectorMenuDone";
inline constexpr wchar_t kAskMessage[] = L"VantorelInspectorDumpMenu";
inline constexpr std::size_t kSharedSize = 64 * 1024;

}  // namespace inspector
