// What the layer also tells a user who started the program from a terminal: one message
// on standard error, "<application>: " and the text with a message box's line breaks.
#pragma once

#include <string_view>

namespace platform {

void ReportOnStandardError(std::string_view text);

}  // namespace platform
