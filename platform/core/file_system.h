// The file-system calls a document's file needs, apart from the portable CFile code:
// each system implements them its own way (file_system_posix.cpp here).
#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace platform {

enum class FileAccess { Read, ReadWrite, CreateOrTruncate };

// Opens a regular file, creating it for CreateOrTruncate. Anything else (a folder, a pipe,
// a socket, a device) is refused without waiting on it and without changing it; what is
// checked is what was opened. Null on failure, with an errno value in `error`.
std::FILE* OpenRegularFile(const std::string& path, FileAccess access, int& error);

// The non-empty regular file that writing `path` would empty: `path` itself, or, when
// `path` is a symbolic link, the file it finally leads to (a different, absolute path).
// Nothing when writing would lose no content.
std::optional<std::string> NonEmptyFileBehind(const std::string& path);

}  // namespace platform
