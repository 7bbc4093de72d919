// For tests of documents with long paths on Windows: the document file calls made to
// answer as a Windows without long-path support does (Wine takes paths of any length), and
// the test's own file work, done in the "\\?\" form the C runtime's calls do not take. No
// Win32 header, so tests with the core's names can use it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace long_paths {

// True: from now on a path of MAX_PATH characters or more is refused unless it is in the
// "\\?\" form; false: the system's own calls again.
void UseLegacyPathLimit(bool on);

// On absolute UTF-8 paths of any length.
bool WriteWholeFile(const std::string& path, std::string_view content);
// -1 when there is no such file.
std::int64_t FileSize(const std::string& path);
void RemoveTree(const std::string& path);

}  // namespace long_paths
