// Where a test stands in for the Win32 file calls that take a path, as a system without
// long-path support answers them: Wine takes paths of any length, Windows refuses one of
// MAX_PATH characters or more unless it is in the "\\?\" form.
#pragma once

#include <windows.h>

namespace platform::win32 {

struct PathCalls {
  DWORD(WINAPI* getFileAttributes)(LPCWSTR path);
  HANDLE(WINAPI* createFile)(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                             DWORD disposition, DWORD flags, HANDLE templateFile);
};

// Null (the default) calls the system's.
void SetPathCalls(const PathCalls* calls);

}  // namespace platform::win32
