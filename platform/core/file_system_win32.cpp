// Windows file access for documents: CreateFileW on the UTF-16 path, and on what was
// opened GetFileType and the handle's attributes, so that only a regular disk file is a
// document (a folder, a console, a pipe or another device is refused); the handle then
// becomes a C stream. A device name (CON, NUL, aux.txt) is refused before anything is
// opened. A path of MAX_PATH characters or more reaches the system in the "\\?\" form,
// which every version takes, with or without long-path support. Errors are given as errno
// values, as on POSIX.
#include "platform/core/file_system.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <string_view>

#include "platform/core/path_parts.h"
#include "platform/core/file_system_win32_seam.h"
#include "platform/core/utf16.h"

namespace platform {
namespace {

constexpr win32::PathCalls kSystemCalls{GetFileAttributesW, CreateFileW};
const win32::PathCalls* g_calls = &kSystemCalls;

int ErrnoFor(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return EBUSY;  // held by another program
    case ERROR_FILENAME_EXCED_RANGE: return ENAMETOOLONG;
    case ERROR_INVALID_NAME: return EINVAL;
    case ERROR_DISK_FULL: return ENOSPC;
    default: return EIO;
  }
}

DWORD DesiredAccess(FileAccess access) {
  switch (access) {
    case FileAccess::Read: return GENERIC_READ;
    case FileAccess::ReadWrite: return GENERIC_READ | GENERIC_WRITE;
    case FileAccess::CreateOrTruncate: return GENERIC_WRITE;
  }
  return GENERIC_READ;
}

int StreamFlags(FileAccess access) {
  switch (access) {
    case FileAccess::Read: return _O_RDONLY | _O_BINARY;
    case FileAccess::ReadWrite: return _O_RDWR | _O_BINARY;
    case FileAccess::CreateOrTruncate: return _O_WRONLY | _O_BINARY;
  }
  return _O_RDONLY | _O_BINARY;
}

const char* StreamMode(FileAccess access) {
  switch (access) {
    case FileAccess::Read: return "rb";
    case FileAccess::ReadWrite: return "r+b";
    case FileAccess::CreateOrTruncate: return "wb";
  }
  return "rb";
}

// CON, PRN, AUX, NUL, COM1-9, LPT1-9, CONIN$ and CONOUT$ name devices in every folder,
// also with an extension ("aux.txt") or trailing spaces: never a document's file.
bool IsDeviceName(std::wstring_view path) {
  std::wstring_view name = path.substr(path.find_last_of(L"\\/:") + 1);
  name = name.substr(0, name.find(L'.'));
  name = name.substr(0, name.find_last_not_of(L' ') + 1);
  static constexpr const wchar_t* kDevices[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
  for (const wchar_t* device : kDevices) {
    if (CompareStringOrdinal(name.data(), static_cast<int>(name.size()), device, -1, TRUE) == CSTR_EQUAL)
      return true;
  }
  const bool numbered = name.size() == 4 && name[3] >= L'1' && name[3] <= L'9';
  return numbered && (CompareStringOrdinal(name.data(), 3, L"COM", 3, TRUE) == CSTR_EQUAL ||
                      CompareStringOrdinal(name.data(), 3, L"LPT", 3, TRUE) == CSTR_EQUAL);
}

// The path as the file calls take it: as it is while it and its full form are shorter than
// MAX_PATH; else the full path in the "\\?\" form ("\\?\UNC\" for a share), which the
// system does not normalise, so it is made from the full path.
std::wstring ForFileCalls(const std::wstring& path) {
  const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  std::wstring full(size, L'\0');
  full.resize(size ? GetFullPathNameW(path.c_str(), size, full.data(), nullptr) : 0);
  if (full.empty() || (path.size() < MAX_PATH && full.size() < MAX_PATH)) return path;
  if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\")) return full;
  if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
  return L"\\\\?\\" + full;
}

// 0 when the handle is a regular file (truncated when asked), else an errno value.
int PrepareOpened(HANDLE file, FileAccess access) {
  if (GetFileType(file) != FILE_TYPE_DISK) return EINVAL;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(file, &info)) return ErrnoFor(GetLastError());
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return EISDIR;
  if (access == FileAccess::CreateOrTruncate && !SetEndOfFile(file)) return ErrnoFor(GetLastError());
  return 0;
}

}  // namespace

std::FILE* OpenRegularFile(const std::string& path, FileAccess access, int& error) {
  const std::wstring typed = win32::Widen(path);
  if (IsDeviceName(typed)) {
    error = EINVAL;  // as for any other device
    return nullptr;
  }
  const std::wstring name = ForFileCalls(typed);
  const DWORD attributes = g_calls->getFileAttributes(name.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    error = EISDIR;
    return nullptr;
  }
  // Windows refuses writing a read-only file to everyone; Wine run as root would not.
  if (access != FileAccess::Read && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_READONLY)) {
    error = EACCES;
    return nullptr;
  }
  HANDLE file = g_calls->createFile(name.c_str(), DesiredAccess(access), FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, access == FileAccess::CreateOrTruncate ? OPEN_ALWAYS : OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = ErrnoFor(GetLastError());
    return nullptr;
  }
  error = PrepareOpened(file, access);
  if (error) {
    CloseHandle(file);
    return nullptr;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), StreamFlags(access));
  if (fd < 0) {
    error = EMFILE;
    CloseHandle(file);
    return nullptr;
  }
  std::FILE* stream = _fdopen(fd, StreamMode(access));
  if (!stream) {
    error = errno ? errno : EMFILE;
    _close(fd);  // closes the handle too
  }
  return stream;
}

// A symbolic link's file is found through the handle opened on the link's target.
std::optional<std::string> NonEmptyFileBehind(const std::string& path) {
  const std::wstring name = ForFileCalls(win32::Widen(path));
  const DWORD attributes = g_calls->getFileAttributes(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
    return std::nullopt;
  HANDLE file = g_calls->createFile(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool regular = GetFileType(file) == FILE_TYPE_DISK && GetFileInformationByHandle(file, &info) &&
                       !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  const bool empty = info.nFileSizeHigh == 0 && info.nFileSizeLow == 0;
  std::optional<std::string> target;
  if (regular && !empty) {
    target = path;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      std::wstring final(32768, L'\0');
      const DWORD length = GetFinalPathNameByHandleW(file, final.data(), static_cast<DWORD>(final.size()),
                                                     FILE_NAME_NORMALIZED);
      final.resize(length < final.size() ? length : 0);
      if (!final.empty()) target = WithoutLongPathPrefix(win32::Narrow(final));
    }
  }
  CloseHandle(file);
  return target;
}

namespace win32 {

void SetPathCalls(const PathCalls* calls) { g_calls = calls ? calls : &kSystemCalls; }

}  // namespace win32
}  // namespace platform
