// Stand-ins for the file calls that take a path (platform/core/file_system_win32_seam.h),
// and the tests' own file work on long paths.
#include "tests/platform/long_paths_windows.h"

#include <cwchar>

#include "platform/core/file_system_win32_seam.h"
#include "platform/core/utf16.h"

namespace long_paths {
namespace {

bool TakenAsItIs(LPCWSTR path) {
  // MAX_PATH (260) counts the terminating null, so a plain path of 259 characters still passes and
  // one of 260 is refused. The prefix is tested first, which lets an extended path through at any
  // length.
  return std::wstring_view(path).starts_with(L"\\\\?\\") || std::wcslen(path) < MAX_PATH;
}

DWORD WINAPI LimitedGetFileAttributes(LPCWSTR path) {
  if (TakenAsItIs(path)) return GetFileAttributesW(path);
  // A refusal has to look like a failed system call: the invalid return value together with an
  // error code, since GetLastError would otherwise give whatever an earlier call left behind.
  SetLastError(ERROR_PATH_NOT_FOUND);
  return INVALID_FILE_ATTRIBUTES;
}

HANDLE WINAPI LimitedCreateFile(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                DWORD disposition, DWORD flags, HANDLE templateFile) {
  if (TakenAsItIs(path)) return CreateFileW(path, access, share, security, disposition, flags, templateFile);
  SetLastError(ERROR_PATH_NOT_FOUND);
  return INVALID_HANDLE_VALUE;
}

// UseLegacyPathLimit hands out this table's address, so it needs static storage.
constexpr platform::win32::PathCalls kLimited{LimitedGetFileAttributes, LimitedCreateFile};

// The prefix turns off Windows' own path normalisation, so the path must already be absolute and
// use backslashes, without "." or ".." parts.
std::wstring Extended(const std::string& path) { return L"\\\\?\\" + platform::win32::Widen(path); }

// Works depth first, because RemoveDirectoryW takes only empty folders. Failures are not reported;
// for a missing folder the search finds nothing and the final removal simply fails.
void RemoveTreeAt(const std::wstring& extended) {
  WIN32_FIND_DATAW entry;
  HANDLE found = FindFirstFileW((extended + L"\\*").c_str(), &entry);
  if (found != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = entry.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring child = extended + L"\\" + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTreeAt(child);
      } else {
        // DeleteFileW refuses read-only files, so the attributes are reset first.
        SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(child.c_str());
      }
    } while (FindNextFileW(found, &entry));
    FindClose(found);
  }
  RemoveDirectoryW(extended.c_str());
}

}  // namespace

void UseLegacyPathLimit(bool on) { platform::win32::SetPathCalls(on ? &kLimited : nullptr); }

bool WriteWholeFile(const std::string& path, std::string_view content) {
  HANDLE file = CreateFileW(Extended(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // A short write counts as failure. Content of 4 GiB or more is cut by the cast to DWORD, so the
  // size comparison then fails too.
  const bool done = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr) &&
                    written == content.size();
  CloseHandle(file);
  return done;
}

std::int64_t FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(Extended(path).c_str(), GetFileExInfoStandard, &data)) return -1;
  // Widened before the shift, since shifting a 32-bit value by 32 bits is undefined. High 1 and
  // low 5 give 4294967301.
  return (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

void RemoveTree(const std::string& path) { RemoveTreeAt(Extended(path)); }

}  // namespace long_paths
