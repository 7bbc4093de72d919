// Entry point of the Win32 / WGL backend. This header pulls in no Win32 header, so the
// program's start-up code can create the backend without seeing <windows.h>.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/seam/backend.h"

namespace platform {

// Opens the Win32 window system and returns the backend; null and `error` on failure.
std::unique_ptr<Backend> CreateWin32Backend(std::string& error);

// The process's command line (UTF-16 on Windows) as UTF-8 arguments.
std::vector<std::string> Win32CommandLine();

}  // namespace platform
