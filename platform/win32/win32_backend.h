// Entry point of the Win32 / WGL backend. This header pulls in no Win32 header, so the
// program's start-up code can create the backend without seeing <windows.h>.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/seam/backend.h"

namespace platform {

// Opens the Win32 window system and returns the backend; null and `error` on failure.
std::unique_ptr<Backend> CreateWin32Backend(std::string& error);

// The process's command line (UTF-16 on Windows) as UTF-8 arguments.
std::vector<std::string> Win32CommandLine();

// Holds, until the process ends, the named mutex by which the setup program sees that the
// program runs (in the session's and in the global namespace).
void MarkProgramRunning(std::string_view name);

}  // namespace platform
