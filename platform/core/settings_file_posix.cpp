// The settings file on POSIX: read through a non-blocking open and fstat (a pipe or a
// huge file is refused before anything is read), written next to the file it replaces.
#include "platform/core/settings_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/core/file_system_posix_seam.h"
#include "platform/core/link_destination_posix.h"

namespace platform::settings_file {
namespace {

// An absolute folder without its trailing slashes; nothing for a relative path or "/".
std::optional<std::string> AbsoluteFolder(const char* path) {
  // The null test comes first because an unset environment variable arrives here as null.
  if (!path || *path != '/') return std::nullopt;
  std::string folder = path;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  // "/home/u//" has become "/home/u" by now, while "/" and "///" have become empty and are
  // refused.
  if (folder.empty()) return std::nullopt;
  return folder;
}

std::optional<std::string> PasswdHome() {
  const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system states no size, hence the fallback.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry {};
  passwd* found = nullptr;
  // A user without an entry is no error to getpwuid_r: it returns 0 and leaves `found` null, so
  // both are tested.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
    return std::nullopt;
  }
  // The entry's strings lie in `buffer`, so the home is copied out before the buffer goes. An
  // empty result is refused later by AbsoluteFolder.
  return std::string(found->pw_dir ? found->pw_dir : "");
}

// An absolute path's folder and the name in it.
struct FolderAndName {
  std::string folder, name;
};
FolderAndName Split(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return {path.substr(0, slash), path.substr(slash + 1)};
}

// Makes the folder unless it exists; a missing folder directly in "/" is never made.
bool MakeFolder(const std::string& folder) {
  struct stat info {};
  // stat follows links, so a symbolic link to a folder counts as the folder.
  if (::stat(folder.c_str(), &info) == 0) return S_ISDIR(info.st_mode);
  // The search skips the leading slash: "/x" has no other and is refused, "/x/y" may be made. An
  // empty name is refused here too.
  if (folder.find('/', 1) == std::string::npos) return false;
  // EEXIST means that another process made it since the stat above.
  return ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST;
}

// Runs one step of a rewrite unless the file-system seam refuses it: the call's result, or
// -1 with errno set to the refusal.
template <class Call>
auto Step(FileStep step, Call call) -> decltype(call()) {
  if (const int refused = RefusalOf(step)) {
    errno = refused;
    return -1;
  }
  return call();
}

bool WriteAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n =
        Step(FileStep::WriteTemporary, [&] { return ::write(fd, text.data() + done, text.size() - done); });
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The temporary file takes the mode and owner of the file it replaces.
bool TakeOverAttributes(int fd, const std::string& destination) {
  struct stat old {};
  if (::stat(destination.c_str(), &old) != 0) return ::fchmod(fd, 0600) == 0;
  // An unprivileged process may not give a file away; EPERM is therefore accepted and the file
  // keeps the process's own owner.
  if (::fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) return false;
  // The mode is set after the owner because changing the owner can clear the set-user-ID and
  // set-group-ID bits. The mask drops the file type: 0100644 becomes 0644.
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

// A rename reaches the disk with its folder.
bool SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = Step(FileStep::SyncFolder, [&] { return ::fsync(fd); }) == 0;
  ::close(fd);
  return synced;
}

// Write's temporary files beside the file `name` are named "." + name + ".tmp-" and
// mkstemp's six letters or digits. No user names a file so; a name that lacks any part of
// it is not the program's.
constexpr std::size_t kUniqueLength = 6;

std::string TemporaryPrefix(std::string_view name) { return "." + std::string(name) + ".tmp-"; }

bool IsTemporaryOf(std::string_view entry, std::string_view name) {
  const std::string prefix = TemporaryPrefix(name);
  if (entry.size() != prefix.size() + kUniqueLength || entry.substr(0, prefix.size()) != prefix) {
    return false;
  }
  return std::all_of(entry.begin() + static_cast<std::ptrdiff_t>(prefix.size()), entry.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// A leftover of a killed write: a regular file of the user's own (not a link, not a
// folder), unchanged for longer than any write takes.
bool IsStale(const std::string& path) {
  struct stat info {};
  // lstat judges the entry itself, so a symbolic link is never taken for a temporary file.
  if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
    return false;
  }
  const auto longest = std::chrono::seconds(kLongestWrite).count();
  return info.st_mtime < std::time(nullptr) - longest;
}

}  // namespace

std::optional<std::string> ConfigHomeFrom(const char* xdgConfigHome, const char* home,
                                          HomeLookup passwdHome) {
  if (auto xdg = AbsoluteFolder(xdgConfigHome)) return xdg;
  // Only a home gets "/.config" added; the XDG folder above is returned as it is.
  auto folder = AbsoluteFolder(home);
  if (!folder) {
    const auto entry = passwdHome();
    if (entry) folder = AbsoluteFolder(entry->c_str());
  }
  if (!folder) return std::nullopt;
  return *folder + "/.config";
}

std::optional<std::string> ConfigHome() {
  return ConfigHomeFrom(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), PasswdHome);
}

ReadResult Read(const std::string& path, std::string& text) {
  // Without O_NONBLOCK, opening a pipe that has no writer would hang here, before fstat could
  // refuse it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? ReadResult::Missing : ReadResult::Unusable;
  struct stat info {};
  // Asked of the open descriptor, so the answer is about the very file that is read, even if the
  // path is replaced meanwhile.
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            static_cast<std::size_t>(info.st_size) <= kMaxSize;
  text.clear();
  char chunk[16384];
  while (ok) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    text.append(chunk, static_cast<std::size_t>(n));
    ok = text.size() <= kMaxSize;  // the file may grow while it is read
  }
  ::close(fd);
  // After Unusable, `text` may hold part of the file or, when the open failed, its former content;
  // use it only after Read.
  return ok ? ReadResult::Read : ReadResult::Unusable;
}

bool Write(const std::string& path, const std::string& text) {
  const auto destination = LinkDestination(path);
  if (!destination) return false;
  const auto [folder, name] = Split(*destination);
  if (!MakeFolder(Split(folder).folder) || !MakeFolder(folder)) return false;
  std::string temporary = folder + "/" + TemporaryPrefix(name) + std::string(kUniqueLength, 'X');
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = TakeOverAttributes(fd, *destination) && WriteAll(fd, text) &&
            Step(FileStep::SyncTemporary, [&] { return ::fsync(fd); }) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && Step(FileStep::Rename, [&] { return ::rename(temporary.c_str(), destination->c_str()); }) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // NOTE: past the rename the new content is in place; a folder that cannot be synced
  // only means it may not survive a crash, and is reported as a failed write.
  return SyncFolder(folder);
}

void RemoveStaleTemporaries(const std::string& path) {
  const auto destination = LinkDestination(path);
  if (!destination || destination->find('/') == std::string::npos) return;
  const auto [folder, name] = Split(*destination);
  DIR* entries = ::opendir(folder.c_str());
  if (!entries) return;
  while (const dirent* entry = ::readdir(entries)) {
    const std::string candidate = folder + "/" + entry->d_name;
    if (IsTemporaryOf(entry->d_name, name) && IsStale(candidate)) ::unlink(candidate.c_str());
  }
  ::closedir(entries);
}

}  // namespace platform::settings_file
