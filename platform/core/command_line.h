// What the application's command-line handling and the program's entry share: reading the
// arguments into a CCommandLineInfo, and the message that refuses a command line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/win_app.h"

namespace platform {

// ParseParam for each argument: a switch without its leading '/' or '-', "--" ending the
// switches. The refused argument is kept as the user typed it.
void ParseArguments(const std::vector<std::string>& arguments, CCommandLineInfo& info);

// Why the command line in `info` is refused, naming the refused argument as `name` writes
// it; "" when nothing was refused.
std::string RefusalMessage(const CCommandLineInfo& info, std::string (*name)(std::string_view));

}  // namespace platform
