// The settings file: found through XDG_CONFIG_HOME, read whole, rewritten through a
// temporary file and a rename so that a reader never sees half a file.
#include "platform/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/ini_file.h"

namespace platform {
namespace {

std::string ConfigHome() {
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg && *xdg == '/') return xdg;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : "") + "/.config";
}

std::string Directory(const std::string& path) { return path.substr(0, path.find_last_of('/')); }

bool MakeDirectories(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) return true;
  }
}

enum class FileState { Missing, Parsed, Unusable };

// Reads and parses the file; anything but a readable regular file in the format is unusable.
FileState Load(const std::string& path, IniFile& file) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return errno == ENOENT ? FileState::Missing : FileState::Unusable;
  if (!S_ISREG(info.st_mode)) return FileState::Unusable;
  std::ifstream in(path, std::ios::binary);
  if (!in) return FileState::Unusable;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return FileState::Unusable;
  auto parsed = IniFile::Parse(text.str());
  if (!parsed) return FileState::Unusable;
  file = std::move(*parsed);
  return FileState::Parsed;
}

bool WriteAtomically(const std::string& path, const std::string& text) {
  if (!MakeDirectories(Directory(path))) return false;
  std::string temporary = path + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, 0600) == 0;
  for (std::size_t done = 0; ok && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<std::size_t>(n);
  }
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

}  // namespace

SettingsStore::SettingsStore(std::string company, std::string application)
    : m_company(std::move(company)), m_application(std::move(application)) {}

std::string SettingsStore::FilePath() const {
  return ConfigHome() + "/" + m_company + "/" + m_application + ".conf";
}

// A missing value is looked up like the registry opens its key: the group is created.
std::optional<std::string> SettingsStore::ReadCreatingGroup(const std::string& group,
                                                            const std::string& key) {
  const std::string path = FilePath();
  IniFile file = *IniFile::Parse("");
  const FileState state = Load(path, file);
  if (state == FileState::Unusable) return std::nullopt;
  if (auto value = file.Get(group, key)) return value;
  if (state == FileState::Missing || !file.HasGroup(group)) {
    file.AddGroup(group);
    WriteAtomically(path, file.Serialize());
  }
  return std::nullopt;
}

int SettingsStore::GetIntCreatingGroup(const std::string& group, const std::string& key,
                                       int fallback) {
  const auto value = ReadCreatingGroup(group, key);
  if (!value) return fallback;
  int number = 0;
  const char* end = value->data() + value->size();
  const auto [last, error] = std::from_chars(value->data(), end, number);
  return error == std::errc() && last == end ? number : fallback;
}

std::string SettingsStore::GetString(const std::string& group, const std::string& key,
                                     const std::string& fallback) {
  return ReadCreatingGroup(group, key).value_or(fallback);
}

bool SettingsStore::SetString(const std::string& group, const std::string& key,
                              const std::string& value) {
  const std::string path = FilePath();
  IniFile file = *IniFile::Parse("");
  if (Load(path, file) == FileState::Unusable) return false;
  file.Set(group, key, value);
  return WriteAtomically(path, file.Serialize());
}

bool SettingsStore::SetInt(const std::string& group, const std::string& key, int value) {
  return SetString(group, key, std::to_string(value));
}

}  // namespace platform
