// The --help / --version text of a GUI program on Windows: through the console writer
// (redirected output, or the console the program was started from), else in a box, as
// when the program was started from Explorer.
#include "platform/win32/win32_console.h"

#include "platform/core/console.h"
#include "platform/win32/win32_platform.h"

namespace platform {

int ShowCommandLineInformation(std::string_view text, std::string_view title) {
  switch (WriteConsoleText(ConsoleStream::Output, text)) {
    case ConsoleWrite::Written: return 0;
    case ConsoleWrite::Failed: return 1;
    case ConsoleWrite::NoConsole: break;
  }
  MessageBoxW(nullptr, win32::Widen(text).c_str(), win32::Widen(title).c_str(), MB_OK | MB_ICONINFORMATION);
  return 0;
}

}  // namespace platform
