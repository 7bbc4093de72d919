// How file names are shown: valid UTF-8 without control characters, the rest as it is.
#include <gtest/gtest.h>

#include "platform/core/display_name.h"

namespace {

// Passes byte strings through platform::DisplayName and compares the result with the text to be
// shown. A well-formed character stays as it is unless it is a control character, which becomes
// one U+FFFD however many bytes it has: "\xC2\x85" gives one. In a malformed sequence each byte is
// replaced singly, so the overlong "\xC1\xBF" gives two, and the cut-off "\xE6\x97z" gives two
// followed by the z.
TEST(DisplayNameTest, InvalidSequencesAndControlCharactersBecomeReplacementCharacters) {
  const struct {
    const char* what;
    // Built from a literal up to its first zero byte, so a name containing a zero byte could not
    // be written in this table as it stands.
    std::string name;
    std::string shown;
  } cases[] = {
      {"ascii", "spheres.van", "spheres.van"},
      {"two-, three- and four-byte forms", "ä日本ﾌｧｲﾙ😀", "ä日本ﾌｧｲﾙ😀"},
      {"a Latin-1 byte", "caf\xE9", "caf\uFFFD"},
      {"each bad byte alone", "\xFF\xFE", "\uFFFD\uFFFD"},
      {"a lone continuation byte", "a\x80z", "a\uFFFDz"},
      {"a cut-off sequence at the end", "x\xE6\x97", "x\uFFFD\uFFFD"},
      {"a cut-off sequence before ascii", "\xE6\x97z", "\uFFFD\uFFFDz"},
      {"an overlong slash", "\xC0\xAF", "\uFFFD\uFFFD"},
      {"an overlong three-byte form", "\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD"},
      {"a surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"newline, tab, escape", "a\nb\tc\x1B", "a\uFFFDb\uFFFDc\uFFFD"},
      {"delete and a C1 control", "a\x7F" "b\xC2\x85", "a\uFFFDb\uFFFD"},
      {"the highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      // Each length's lowest and highest value, the overlong form just below the lowest,
      // and the values around the surrogates.
      {"U+007F, delete", "\x7F", "\uFFFD"},
      {"U+007F overlong", "\xC1\xBF", "\uFFFD\uFFFD"},
      {"U+0080, a C1 control of two bytes", "\xC2\x80", "\uFFFD"},
      {"U+00A0, the first two-byte character shown", "\xC2\xA0", "\xC2\xA0"},
      {"U+07FF", "\xDF\xBF", "\xDF\xBF"},
      {"U+0800", "\xE0\xA0\x80", "\xE0\xA0\x80"},
      {"U+07FF overlong", "\xE0\x9F\xBF", "\uFFFD\uFFFD\uFFFD"},
      {"U+D7FF", "\xED\x9F\xBF", "\xED\x9F\xBF"},
      {"U+DFFF, the last surrogate", "\xED\xBF\xBF", "\uFFFD\uFFFD\uFFFD"},
      {"U+E000", "\xEE\x80\x80", "\xEE\x80\x80"},
      {"U+FFFF", "\xEF\xBF\xBF", "\xEF\xBF\xBF"},
      {"U+10000", "\xF0\x90\x80\x80", "\xF0\x90\x80\x80"},
      {"U+FFFF overlong", "\xF0\x8F\xBF\xBF", "\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"a five-byte lead", "\xF8\x88\x80\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"U+FFFD itself", "\uFFFD", "\uFFFD"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    // The label tells which row failed, as the raw bytes would be hard to read, and a failure does
    // not stop the remaining rows.
    EXPECT_EQ(platform::DisplayName(c.name), c.shown) << c.what;
  }
}

}  // namespace
