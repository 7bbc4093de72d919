// Win32 backend: the mark by which setup programs see that the program runs. The program
// holds a named mutex for its whole life, in its session's namespace and in the global one
// (so a setup run in another user's session sees it too); nothing waits on it, only its
// existence counts. The handles are never closed: the system closes them as the process
// ends, after its files are no longer in use.
#include "platform/win32/win32_backend.h"

#include "platform/win32/win32_platform.h"

namespace platform {

void MarkProgramRunning(std::string_view name) {
  const std::wstring wide = win32::Widen(name);
  CreateMutexW(nullptr, FALSE, wide.c_str());
  CreateMutexW(nullptr, FALSE, (L"Global\\" + wide).c_str());
}

}  // namespace platform
