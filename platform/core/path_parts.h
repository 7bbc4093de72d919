// The folder and name parts of a document's path. Folders end at '/', on Windows also at
// '\\' and at a drive's ':'.
#pragma once

#include <string>

namespace platform {

#ifdef _WIN32
inline constexpr char kFolderEnds[] = "/\\:";
#else
inline constexpr char kFolderEnds[] = "/";
#endif

// The name after the last folder end (the whole path when it has none).
inline std::string BaseName(const std::string& path) {
  const auto end = path.find_last_of(kFolderEnds);
  return end == std::string::npos ? path : path.substr(end + 1);
}

// The folder part ("/" for a file at the root), "" when the path names none.
inline std::string FolderOf(const std::string& path) {
  const auto end = path.find_last_of(kFolderEnds);
  if (end == std::string::npos) return "";
  return end == 0 ? path.substr(0, 1) : path.substr(0, end);
}

}  // namespace platform
