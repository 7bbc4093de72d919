#include "platform/layer_strings.h"

namespace platform {

std::string FormatString1(std::string_view format, std::string_view argument) {
  std::string text;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '1') {
      text += argument;
      ++i;
    } else {
      text += format[i];
    }
  }
  return text;
}

}  // namespace platform
