// Where writing a path on POSIX puts the content: the path itself, or, for a symbolic link,
// the file it finally leads to. Shared by the document's file access and the settings file.
#pragma once

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <string>

namespace platform {

// The path itself when it is no symbolic link (or does not exist), else the absolute path
// the link finally leads to; nothing for a link that leads nowhere.
inline std::optional<std::string> LinkDestination(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char resolved[PATH_MAX];
  if (!::realpath(path.c_str(), resolved)) return std::nullopt;
  return std::string(resolved);
}

}  // namespace platform
