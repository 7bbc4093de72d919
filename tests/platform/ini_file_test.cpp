// The settings file's lines: read and written back byte for byte, changed only where a
// value is set or a group added.
#include <gtest/gtest.h>

#include "platform/core/ini_file.h"

namespace {

using platform::IniFile;

// A failed parse is reported without ending the test, which goes on with an empty file. The
// fallback is built on each call, so parsing "" must succeed.
IniFile Parsed(const std::string& text) {
  auto file = IniFile::Parse(text);
  EXPECT_TRUE(file) << text;
  return file.value_or(*IniFile::Parse(""));
}

TEST(IniFileTest, AnUnchangedFileIsWrittenBackByteForByte) {
  const std::string files[] = {
      "",
      "\n",
      "# only a comment",
      "# notes\n[Other]\nx=1\n# about y\ny=2\n# end of file\n",
      "\n\n[A]\n\n\nk=v\n\n",
      "  [A]  \n  key  =  spaced value \t\n\t# indented comment\n",
      "[A]\r\nx=1\r\n# crlf\r\n\r\n",
      "[A]\nx=1\r\ny=2\n",  // mixed line ends
      "[A]\nx=1",            // no final line end
      "[A]\r\nx=1",
      "[A]\nempty=\nx==y\n",
  };
  for (const std::string& text : files) {
    SCOPED_TRACE(text);
    // Nothing is set in between, so spacing, comments, blank lines, mixed line ends and a missing
    // final one must all survive the round trip.
    EXPECT_EQ(Parsed(text).Serialize(), text);
  }
}

TEST(IniFileTest, SettingAValueChangesItsLineOnlyAndAddsNewEntriesToTheirGroup) {
  // A changed line is written anew as key=value, so "x = 1" becomes "x=2" and loses its spaces. A
  // new key goes right after the group's last entry, or after the header if there is none, and so
  // stays above comments that follow. A last line without a line end stays so when changed, but
  // gets one when a group is added after it.
  const struct {
    const char* what;
    std::string text, group, key, value, written;
  } cases[] = {
      {"a value in place", "# a\n[A]\n# b\nx = 1\n# c\n[B]\n", "A", "x", "2",
       "# a\n[A]\n# b\nx=2\n# c\n[B]\n"},
      {"a new key after the group's last entry", "[A]\nx=1\n# about B\n[B]\ny=2\n", "A", "z", "3",
       "[A]\nx=1\nz=3\n# about B\n[B]\ny=2\n"},
      {"a new key in an empty group", "[A]\n# a comment\n", "A", "z", "3", "[A]\nz=3\n# a comment\n"},
      {"a new group at the end", "[A]\nx=1\n# end\n", "B", "y", "2", "[A]\nx=1\n# end\n[B]\ny=2\n"},
      {"the file's CRLF", "[A]\r\nx=1\r\n", "A", "y", "2", "[A]\r\nx=1\r\ny=2\r\n"},
      {"a CRLF line keeps it", "[A]\r\nx=1\r\n", "A", "x", "5", "[A]\r\nx=5\r\n"},
      {"no final line end", "[A]\nx=1", "B", "y", "2", "[A]\nx=1\n[B]\ny=2\n"},
      {"no final line end, changed", "[A]\nx=1", "A", "x", "2", "[A]\nx=2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    IniFile file = Parsed(c.text);
    EXPECT_TRUE(file.Set(c.group, c.key, c.value));
    EXPECT_EQ(file.Serialize(), c.written);
    EXPECT_EQ(file.Get(c.group, c.key), c.value);
    // Set answers whether the text changed, so the repeated call must return false and leave the
    // output as it was.
    EXPECT_FALSE(file.Set(c.group, c.key, c.value)) << "the same value again changes nothing";
    EXPECT_EQ(file.Serialize(), c.written);
  }
}

}  // namespace
