// Where a GUI program's --help / --version text goes on Windows. This header pulls in no
// Win32 header.
#pragma once

#include <string_view>

namespace platform {

// Gives the UTF-8 text to the user as Windows users expect of a GUI program: into the
// file or pipe its output is redirected to (in the console's code page); else to the
// console it was started from (attached, UTF-16); else in a message box titled `title`.
// Returns the exit status: 0, or 1 when the text could not be written.
int ShowCommandLineInformation(std::string_view text, std::string_view title);

}  // namespace platform
