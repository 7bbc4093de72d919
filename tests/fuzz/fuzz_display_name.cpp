// DisplayName, the cleaner of names and other text from outside, against an independent
// model: the well-formed byte sequences of UTF-8 listed range by range (as Unicode's table
// of them does), each kept unless it is a control character (C0, DEL, C1); every other
// byte becomes U+FFFD on its own. The result is also a fixed point of the cleaner.
// ShownName, the cleaned text shortened for the screen: a text of at most
// kShownNameLength characters comes back as it was cleaned; a longer one is its start,
// "…" and its end, kShownNameLength characters in all, the end holding the file's own
// name (from the last '/') where that fits in two thirds of them.
//
// Input: the whole input is the text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/display_name.h"

namespace {

struct Range {
  unsigned char low, high;
};

// The well-formed sequences: a lead byte range and the ranges of the bytes after it.
struct Form {
  Range bytes[4];
  int length;
};

constexpr Form kForms[] = {
    {{{0x00, 0x7F}}, 1},
    {{{0xC2, 0xDF}, {0x80, 0xBF}}, 2},
    {{{0xE0, 0xE0}, {0xA0, 0xBF}, {0x80, 0xBF}}, 3},
    {{{0xE1, 0xEC}, {0x80, 0xBF}, {0x80, 0xBF}}, 3},
    {{{0xED, 0xED}, {0x80, 0x9F}, {0x80, 0xBF}}, 3},
    {{{0xEE, 0xEF}, {0x80, 0xBF}, {0x80, 0xBF}}, 3},
    {{{0xF0, 0xF0}, {0x90, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}}, 4},
    {{{0xF1, 0xF3}, {0x80, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}}, 4},
    {{{0xF4, 0xF4}, {0x80, 0x8F}, {0x80, 0xBF}, {0x80, 0xBF}}, 4},
};

// The length of the well-formed sequence at the start of `text`, 0 when there is none.
int WellFormedLength(std::string_view text) {
  for (const Form& form : kForms) {
    if (text.size() < static_cast<std::size_t>(form.length)) continue;
    int k = 0;
    while (k < form.length && static_cast<unsigned char>(text[k]) >= form.bytes[k].low &&
           static_cast<unsigned char>(text[k]) <= form.bytes[k].high) {
      ++k;
    }
    if (k == form.length) return k;
  }
  return 0;
}

bool IsControl(std::string_view sequence) {
  const auto lead = static_cast<unsigned char>(sequence[0]);
  if (sequence.size() == 1) return lead < 0x20 || lead == 0x7F;
  return lead == 0xC2 && static_cast<unsigned char>(sequence[1]) <= 0x9F;  // U+0080..U+009F
}

std::string Model(std::string_view text) {
  std::string shown;
  while (!text.empty()) {
    const int length = WellFormedLength(text);
    if (length == 0 || IsControl(text.substr(0, length))) {
      shown += "\xEF\xBF\xBD";
      text.remove_prefix(length == 0 ? 1 : length);
    } else {
      shown += text.substr(0, length);
      text.remove_prefix(length);
    }
  }
  return shown;
}

void Check(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "DisplayName property failed: %s\n", what);
  std::abort();
}

// In well-formed UTF-8 (the model's result): its characters.
std::size_t Characters(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); i += WellFormedLength(text.substr(i))) ++count;
  return count;
}

// The shortened text is some start of the cleaned one, "…" and some end of it, the end at
// least the file's own name where that fits.
bool IsStartEllipsisEnd(std::string_view shortened, std::string_view cleaned) {
  constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
  const std::string_view own = cleaned.substr(cleaned.rfind('/') == std::string_view::npos ? 0 : cleaned.rfind('/'));
  const bool ownFits = Characters(own) <= (platform::kShownNameLength - 1) * 2 / 3;
  for (std::size_t at = shortened.find(kEllipsis); at != std::string_view::npos;
       at = shortened.find(kEllipsis, at + 1)) {
    const std::string_view start = shortened.substr(0, at), end = shortened.substr(at + kEllipsis.size());
    if (cleaned.substr(0, start.size()) == start && cleaned.size() >= end.size() &&
        cleaned.substr(cleaned.size() - end.size()) == end && (!ownFits || end.size() >= own.size())) {
      return true;
    }
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string shown = platform::DisplayName(text);
  Check(shown == Model(text), "the model's result");
  Check(platform::DisplayName(shown) == shown, "a cleaned text stays as it is");
  const std::string shortened = platform::ShownName(text);
  if (Characters(shown) <= platform::kShownNameLength) {
    Check(shortened == shown, "a short text is shown whole");
  } else {
    Check(Characters(shortened) == platform::kShownNameLength, "a long text is shortened to the limit");
    Check(platform::DisplayName(shortened) == shortened, "the shortened text is clean");
    Check(IsStartEllipsisEnd(shortened, shown), "the start, an ellipsis and the end");
  }
  return 0;
}
