// File names as the user is shown them: a name is a string of bytes, a title or a message
// must be valid UTF-8 without control characters.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// The name with every byte that does not start a valid UTF-8 sequence, and every control
// character (C0, DEL, C1), replaced by U+FFFD; everything else is kept as it is.
std::string DisplayName(std::string_view name);

}  // namespace platform
