/*
 * Rewrites menu texts one character at a time, after cutting at the first tab so the accelerator
 * part stays unconverted.
 */
#include "platform/gtk/menu_text.h"

namespace platform::gtk {

std::string ConvertMnemonic(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '_') {
      out += "__";
    } else if (c == '&' && i + 1 < text.size()) {
      // A doubled marker uses up both characters: "A&&B" gives "A&B". A lone "&" at the end is
      // copied.
      out += text[i + 1] == '&' ? '&' : '_';
      if (text[i + 1] == '&') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

MenuText ConvertMenuText(std::string_view text) {
  const std::size_t tab = text.find('\t');
  if (tab == std::string_view::npos) return {ConvertMnemonic(text), ""};
  return {ConvertMnemonic(text.substr(0, tab)), std::string(text.substr(tab + 1))};
}

}  // namespace platform::gtk
