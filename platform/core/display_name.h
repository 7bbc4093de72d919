// File names as the user is shown them: a name is a string of bytes, a title or a message
// must be valid UTF-8 without control characters, and a message box or a title bar has
// room for a name of reasonable length only (a name can be as long as the command line).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The name with every byte that does not start a valid UTF-8 sequence, and every control
// character (C0, DEL, C1), replaced by U+FFFD; everything else is kept as it is. Standard
// error gets names so, whole.
std::string DisplayName(std::string_view name);

// Titles and messages show at most this many characters (code points) of a name.
inline constexpr std::size_t kShownNameLength = 160;

// DisplayName, shortened in the middle where it is longer than kShownNameLength: its start
// and its end with the file's own name stay, "…" stands for what lies between. A file's own
// name longer than two thirds of the room keeps its end (where the extension is).
std::string ShownName(std::string_view name);

}  // namespace platform
