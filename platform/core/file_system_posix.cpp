// POSIX file access for documents: open(2) with O_NONBLOCK, so that a FIFO or a device
// never blocks the UI thread, and fstat(2) on what was opened, so that a file swapped
// between a check and the open cannot slip through.
#include "platform/core/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/core/file_system_posix_seam.h"
#include "platform/core/link_destination_posix.h"

namespace platform {
namespace {

BetweenCheckAndOpen g_betweenCheckAndOpen = nullptr;
FileStepRefusal g_refusal = nullptr;

int NotARegularFile(mode_t mode) { return S_ISDIR(mode) ? EISDIR : EINVAL; }

int OpenFlags(FileAccess access) {
  const int common = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  switch (access) {
    case FileAccess::Read: return O_RDONLY | common;
    case FileAccess::ReadWrite: return O_RDWR | common;
    case FileAccess::CreateOrTruncate: return O_WRONLY | O_CREAT | common;
  }
  return O_RDONLY | common;
}

const char* FdopenMode(FileAccess access) {
  switch (access) {
    case FileAccess::Read: return "rb";
    case FileAccess::ReadWrite: return "r+b";
    case FileAccess::CreateOrTruncate: return "wb";  // fdopen truncates nothing
  }
  return "rb";
}

// Checks the opened descriptor, truncates it when asked and leaves blocking mode on.
int PrepareOpened(int fd, FileAccess access) {
  struct stat info {};
  if (::fstat(fd, &info) != 0) return errno;
  if (!S_ISREG(info.st_mode)) return NotARegularFile(info.st_mode);
  if (access == FileAccess::CreateOrTruncate && ::ftruncate(fd, 0) != 0) return errno;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return errno;
  return 0;
}

}  // namespace

void SetBetweenCheckAndOpen(BetweenCheckAndOpen call) { g_betweenCheckAndOpen = call; }

void SetFileStepRefusal(FileStepRefusal refusal) { g_refusal = refusal; }

int RefusalOf(FileStep step) { return g_refusal ? g_refusal(step) : 0; }

std::FILE* OpenRegularFile(const std::string& path, FileAccess access, int& error) {
  // Refusing what is plainly no regular file first spares devices even a non-blocking open.
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    error = NotARegularFile(info.st_mode);
    return nullptr;
  }
  if (g_betweenCheckAndOpen) g_betweenCheckAndOpen(path);
  if (const int refused = RefusalOf(FileStep::OpenDocument)) {
    error = refused;
    return nullptr;
  }
  const int fd = ::open(path.c_str(), OpenFlags(access), 0666);
  if (fd < 0) {
    error = errno;  // ENXIO: a FIFO without a reader, or a socket
    return nullptr;
  }
  error = PrepareOpened(fd, access);
  std::FILE* file = error ? nullptr : ::fdopen(fd, FdopenMode(access));
  if (!file) {
    if (!error) error = errno;
    ::close(fd);
  }
  return file;
}

std::optional<std::string> NonEmptyFileBehind(const std::string& path) {
  const auto target = LinkDestination(path);
  struct stat info {};
  if (!target || ::stat(target->c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_size == 0) {
    return std::nullopt;
  }
  return target;
}

}  // namespace platform
