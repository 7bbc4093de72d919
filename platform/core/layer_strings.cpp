/*
 * Fills the places %1 to %9 in one pass, so a "%2" inside an inserted argument stays as text.
 */
#include "platform/layer_strings.h"

namespace platform {

std::string FormatString(std::string_view format, std::initializer_list<std::string_view> arguments) {
  std::string text;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char next = i + 1 < format.size() ? format[i + 1] : '\0';
    // With one argument, "%2" fails this test and is copied unchanged, as is a final '%'.
    const bool argument = format[i] == '%' && next >= '1' && next <= '9' &&
                          static_cast<std::size_t>(next - '1') < arguments.size();
    if (argument) {
      text += arguments.begin()[next - '1'];
      ++i;
    } else {
      text += format[i];
    }
  }
  return text;
}

std::string FormatString1(std::string_view format, std::string_view argument) {
  return FormatString(format, {argument});
}

}  // namespace platform
