// Console texts on POSIX: the UTF-8 text as it is, on stdout or stderr.
#include "platform/core/console.h"

#include <cstdio>

namespace platform {

ConsoleWrite WriteConsoleText(ConsoleStream stream, std::string_view text) {
  std::FILE* file = stream == ConsoleStream::Output ? stdout : stderr;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size() &&
                       std::fflush(file) == 0;
  return written ? ConsoleWrite::Written : ConsoleWrite::Failed;
}

}  // namespace platform
