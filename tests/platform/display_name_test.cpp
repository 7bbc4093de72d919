// How file names are shown: valid UTF-8 without control characters, the rest as it is.
#include <gtest/gtest.h>

#include "platform/core/display_name.h"

namespace {

TEST(DisplayNameTest, InvalidSequencesAndControlCharactersBecomeReplacementCharacters) {
  const struct {
    const char* what;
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
      {"U+FFFD itself", "\uFFFD", "\uFFFD"},
      {"empty", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::DisplayName(c.name), c.shown) << c.what;
  }
}

}  // namespace
