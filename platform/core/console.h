// Texts for the user on the program's standard output or standard error (the usage, the
// version, a refused start), written the way the system's consoles read them. One
// implementation per system: console_posix.cpp, win32/console_win32.cpp.
#pragma once

#include <string_view>

namespace platform {

enum class ConsoleStream { Output, Error };

enum class ConsoleWrite {
  Written,
  Failed,     // the stream is there but did not take the whole text
  NoConsole,  // nowhere to write: no redirection and no console (a GUI program on Windows)
};

// `text` is UTF-8 with "\n" line ends.
ConsoleWrite WriteConsoleText(ConsoleStream stream, std::string_view text);

}  // namespace platform
