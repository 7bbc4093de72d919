// Version block: numbers, kind of file, and its string table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "resource_lookup.h"

namespace {

// Looks a key up by exact, case-sensitive match. An absent key fails the calling test but still
// returns an empty view, so the remaining keys are checked too.
std::string_view Value(std::string_view key) {
  const auto strings = VantorelResources().version->strings;
  const auto it = std::find_if(strings.begin(), strings.end(), [&](const auto& entry) {
    return entry.key == key;
  });
  // This check is what tells an absent key from one whose value is empty, since both return an
  // empty view.
  EXPECT_NE(it, strings.end()) << key;
  return it == strings.end() ? std::string_view{} : it->value;
}

TEST(VersionBlock, IsVersion1001OfAJapaneseApplication) {
  const auto* version = VantorelResources().version;
  ASSERT_NE(version, nullptr);
  for (const auto* numbers : {version->fileVersion, version->productVersion}) {
    EXPECT_EQ(numbers[0], 1);
    EXPECT_EQ(numbers[1], 0);
    EXPECT_EQ(numbers[2], 0);
    EXPECT_EQ(numbers[3], 1);
  }
  EXPECT_EQ(version->fileType, 1u);  // application
  EXPECT_EQ(version->fileOS, 4u);    // 32-bit Windows
  EXPECT_EQ(version->fileFlags, 0u);
  EXPECT_EQ(version->language, 0x0411);
  EXPECT_EQ(version->codePage, 1200);
}

TEST(VersionBlock, StringsInKeyOrderWithoutDuplicates) {
  const auto strings = VantorelResources().version->strings;
  // The twelve are the keys NamedValues looks up: six with exact values, five empty, and
  // LegalCopyright.
  ASSERT_EQ(strings.size(), 12u);
  for (std::size_t i = 1; i < strings.size(); ++i) {
    // Strict less-than between neighbours also rules out duplicates: equal keys would fail here.
    EXPECT_LT(strings[i - 1].key, strings[i].key);
  }
}

TEST(VersionBlock, NamedValues) {
  struct Case {
    std::string_view key;
    std::string_view value;
  };
  const Case cases[] = {
      {"FileDescription", "Vantorel MFC ｱﾌﾟﾘｹｰｼｮﾝ"}, {"FileVersion", "1, 0, 0, 1"},
      {"InternalName", "Vantorel"},                   {"OriginalFilename", "Vantorel.EXE"},
      {"ProductName", "Vantorel ｱﾌﾟﾘｹｰｼｮﾝ"},         {"ProductVersion", "1, 0, 0, 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(Value(c.key), c.value);
  // These keys must be present with an empty value; leaving one out fails inside Value.
  for (std::string_view key :
       {"Comments", "CompanyName", "LegalTrademarks", "PrivateBuild", "SpecialBuild"}) {
    EXPECT_EQ(Value(key), "") << key;
  }
  EXPECT_FALSE(Value("LegalCopyright").empty());
}

}  // namespace
