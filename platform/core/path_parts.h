// The folder and name parts of a document's path. Folders end at '/', on Windows also at
// '\\' and at a drive's ':'.
#pragma once

#include <string>
#include <string_view>

namespace platform {

#ifdef _WIN32
inline constexpr char kFolderEnds[] = "/\\:";
inline constexpr bool kDriveLetters = true;
#else
inline constexpr char kFolderEnds[] = "/";
inline constexpr bool kDriveLetters = false;
#endif

// The name after the last folder end (the whole path when it has none).
inline std::string BaseName(const std::string& path) {
  const auto end = path.find_last_of(kFolderEnds);
  return end == std::string::npos ? path : path.substr(end + 1);
}

// The folder part, "" when the path names none. A root keeps its end: "/" for a file at
// the root and, on Windows, "C:\\" for a file at a drive's root and "C:" (the drive's
// current folder) for "C:x".
inline std::string FolderOf(const std::string& path) {
  const auto end = path.find_last_of(kFolderEnds);
  if (end == std::string::npos) return "";
  const bool driveRoot = kDriveLetters && end == 2 && path[1] == ':';
  const bool keepsEnd = end == 0 || path[end] == ':' || driveRoot;
  return path.substr(0, keepsEnd ? end + 1 : end);
}

// A Windows final path as a user writes it: "\\\\?\\C:\\x" becomes "C:\\x" and
// "\\\\?\\UNC\\server\\share\\x" becomes "\\\\server\\share\\x"; other paths stay as they are.
inline std::string WithoutLongPathPrefix(const std::string& path) {
  constexpr std::string_view kLong = "\\\\?\\", kLongUnc = "\\\\?\\UNC\\";
  if (path.rfind(kLongUnc, 0) == 0) return "\\\\" + path.substr(kLongUnc.size());
  if (path.rfind(kLong, 0) == 0) return path.substr(kLong.size());
  return path;
}

}  // namespace platform
