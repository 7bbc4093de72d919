#include "platform/core/display_name.h"

#include <algorithm>

#include "platform/core/path_parts.h"

namespace platform {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at the start of `text` and its code point, or
// 0 when it does not start one (overlong forms, surrogates and values past U+10FFFF
// included).
std::size_t DecodeOne(std::string_view text, char32_t& codePoint) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, codePoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, codePoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, codePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!IsContinuation(byte)) return 0;
    codePoint = (codePoint << 6) | (byte & 0x3F);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  return codePoint < minimum || surrogate || codePoint > 0x10FFFF ? 0 : length;
}

bool IsControl(char32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

// In valid UTF-8: the number of characters, and the byte where the one numbered `index`
// starts.
std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return !IsContinuation(static_cast<unsigned char>(c)); }));
}
std::size_t ByteOfCharacter(std::string_view text, std::size_t index) {
  std::size_t byte = 0;
  for (std::size_t seen = 0; byte < text.size(); ++byte) {
    if (!IsContinuation(static_cast<unsigned char>(text[byte])) && seen++ == index) break;
  }
  return byte;
}

}  // namespace

std::string DisplayName(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  while (!name.empty()) {
    char32_t codePoint = 0;
    const std::size_t length = DecodeOne(name, codePoint);
    if (length == 0 || IsControl(codePoint)) {
      shown += kReplacement;
      name.remove_prefix(length == 0 ? 1 : length);
    } else {
      shown += name.substr(0, length);
      name.remove_prefix(length);
    }
  }
  return shown;
}

std::string ShownName(std::string_view name) {
  const std::string shown = DisplayName(name);
  const std::size_t length = CharacterCount(shown);
  if (length <= kShownNameLength) return shown;
  constexpr std::string_view kEllipsis = "\u2026";
  constexpr std::size_t kRoom = kShownNameLength - 1;  // the ellipsis takes one
  // The end keeps the file's own name with its folder end, up to two thirds of the room.
  const std::size_t ownStart = shown.find_last_of(kFolderEnds);
  const std::size_t own =
      ownStart == std::string::npos ? length : CharacterCount(std::string_view(shown).substr(ownStart));
  const std::size_t endLength = std::min(own, kRoom * 2 / 3);
  const std::size_t startLength = kRoom - endLength;
  return shown.substr(0, ByteOfCharacter(shown, startLength)) + std::string(kEllipsis) +
         shown.substr(ByteOfCharacter(shown, length - endLength));
}

}  // namespace platform
