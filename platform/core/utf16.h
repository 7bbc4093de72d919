// Texts are UTF-8 inside the program and UTF-16 at the Win32 boundary: the conversions,
// for the backend and the core's Windows pieces alike. No Win32 header.
#pragma once

#include <string>
#include <string_view>

namespace platform::win32 {

// Invalid UTF-8 becomes U+FFFD rather than failing the whole text.
std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

}  // namespace platform::win32
