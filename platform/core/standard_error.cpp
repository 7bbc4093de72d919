/*
 * Builds one line from the application name and the text without its carriage returns, then writes
 * it to stderr.
 */
#include "platform/core/standard_error.h"

#include <cstdio>
#include <string>

#include "platform/win_app.h"

namespace platform {

void ReportOnStandardError(std::string_view text) {
  std::string line = std::string(AfxGetAppName()) + ": ";
  for (char c : text) {
    if (c != '\r') line += c;
  }
  line += '\n';
  std::fputs(line.c_str(), stderr);
}

}  // namespace platform
