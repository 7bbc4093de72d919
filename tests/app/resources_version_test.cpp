// Version block: numbers, kind of file, and its string table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "resource_lookup.h"

namespace {

// The project's version (project(VERSION), dotted) as its four numbers.
std::vector<int> ProjectVersionNumbers() {
  std::vector<int> numbers;
  std::string part;
  // The added dot ends the last number as the others are ended: "1.0.0.1." yields 1, 0, 0, 1.
  for (char c : std::string(VANTOREL_PROJECT_VERSION) + ".") {
    if (c != '.') {
      part += c;
      continue;
    }
    // An empty part, as in "1..2", makes stoi throw, which fails the calling test.
    numbers.push_back(std::stoi(part));
    part.clear();
  }
  return numbers;
}

std::string_view Value(std::string_view key) {
  const auto strings = VantorelResources().version->strings;
  const auto it = std::find_if(strings.begin(), strings.end(), [&](const auto& entry) {
    return entry.key == key;
  });
  // A missing key is recorded as a failure here, so the empty view returned next cannot pass for
  // an entry that is present but empty.
  EXPECT_NE(it, strings.end()) << key;
  return it == strings.end() ? std::string_view{} : it->value;
}

TEST(VersionBlock, IsTheProjectsVersionOfAJapaneseApplication) {
  const auto* version = VantorelResources().version;
  ASSERT_NE(version, nullptr);
  const std::vector<int> expected = ProjectVersionNumbers();
  // Four numbers are read from each version field below, so the project's version must have four
  // parts too.
  ASSERT_EQ(expected.size(), 4u) << VANTOREL_PROJECT_VERSION;
  for (const auto* numbers : {version->fileVersion, version->productVersion}) {
    EXPECT_EQ(std::vector<int>(numbers, numbers + 4), expected);
  }
  EXPECT_EQ(version->fileType, 1u);  // application
  EXPECT_EQ(version->fileOS, 4u);    // 32-bit Windows
  EXPECT_EQ(version->fileFlags, 0u);
  EXPECT_EQ(version->language, 0x0411);
  EXPECT_EQ(version->codePage, 1200);
}

TEST(VersionBlock, StringsInKeyOrderWithoutDuplicates) {
  const auto strings = VantorelResources().version->strings;
  ASSERT_EQ(strings.size(), 12u);
  for (std::size_t i = 1; i < strings.size(); ++i) {
    // Strictly less between neighbours rules out duplicates as well as disorder, over the whole
    // table.
    EXPECT_LT(strings[i - 1].key, strings[i].key);
  }
}

TEST(VersionBlock, NamedValues) {
  struct Case {
    std::string_view key;
    std::string_view value;
  };
  // The version's numbers as the block's strings write them: "1, 0, 0, 1".
  std::string commas;
  for (int number : ProjectVersionNumbers()) {
    // The separator goes before each number but the first, so none trails.
    commas += (commas.empty() ? "" : ", ") + std::to_string(number);
  }
  // The cases hold views into commas, which must be complete by now and stay unchanged while they
  // are used.
  const Case cases[] = {
      {"FileDescription", "Vantorel MFC ｱﾌﾟﾘｹｰｼｮﾝ"}, {"FileVersion", commas},
      {"InternalName", "Vantorel"},                   {"OriginalFilename", "Vantorel.EXE"},
      {"ProductName", "Vantorel ｱﾌﾟﾘｹｰｼｮﾝ"},         {"ProductVersion", commas},
  };
  for (const Case& c : cases) EXPECT_EQ(Value(c.key), c.value);
  // These keys must exist with empty values. With the six above and LegalCopyright they make up
  // the twelve entries counted in the previous test.
  for (std::string_view key :
       {"Comments", "CompanyName", "LegalTrademarks", "PrivateBuild", "SpecialBuild"}) {
    EXPECT_EQ(Value(key), "") << key;
  }
  EXPECT_FALSE(Value("LegalCopyright").empty());
}

}  // namespace
