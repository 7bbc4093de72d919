// Win32 backend: the command line as the system keeps it (UTF-16), split by the system's
// rules and given to the program as UTF-8 arguments.
#include "platform/win32/win32_backend.h"

#include "platform/win32/win32_platform.h"

#include <shellapi.h>

namespace platform {

std::vector<std::string> Win32CommandLine() {
  int count = 0;
  LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> out;
  for (int i = 0; arguments && i < count; ++i) out.push_back(win32::Narrow(arguments[i]));
  if (arguments) LocalFree(arguments);
  return out;
}

}  // namespace platform
