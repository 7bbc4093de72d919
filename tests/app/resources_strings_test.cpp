// String table: one row per ID, and the key texts byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/resource.h"
#include "resource_lookup.h"

namespace {

using resource_lookup::Prompt;
using resource_lookup::StringRow;

// Checks the string table's order, row format and exact texts. StringRow finds a row by id, and
// Fields cuts it at line feeds, keeping empty fields, so n line feeds give n + 1 fields and an
// empty text gives one. The ascending-id test supports the last one, which takes the final row's
// id as the largest.
std::vector<std::string_view> Fields(std::string_view text) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const auto end = text.find('\n', start);
    // For the last field end is npos; the count is then huge and substr cuts it to the rest of the
    // text.
    fields.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

TEST(StringTable, IdsAscendStrictlySoEachIdHasOneRow) {
  const auto strings = VantorelResources().strings;
  ASSERT_FALSE(strings.empty());
  for (std::size_t i = 1; i < strings.size(); ++i) {
    // StringRow returns the first match, so a second row with the same id would never be seen.
    EXPECT_LT(strings[i - 1].id, strings[i].id) << "row " << i;
  }
}

TEST(StringTable, RowsAreNonEmptyWithAtMostPromptAndTooltip) {
  for (const auto& row : VantorelResources().strings) {
    if (row.id == IDR_MAINFRAME) continue;  // the document template string has 7 fields
    SCOPED_TRACE(row.id);
    EXPECT_FALSE(Prompt(row.text).empty());
    EXPECT_LE(Fields(row.text).size(), 2u);
  }
}

TEST(StringTable, KeyRowsAreExact) {
  struct Case {
    UINT id;
    std::string_view text;
  };
  const Case cases[] = {
      {AFX_IDS_APP_TITLE, "Vantorel"},
      {AFX_IDS_IDLEMESSAGE, "ﾚﾃﾞｨ"},  // half-width katakana
      {ID_FILE_NEW, "新規にﾌｧｲﾙを作成\n新規ﾌｧｲﾙ"},
      {ID_APP_ABOUT, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示\nﾊﾞｰｼﾞｮﾝ情報"},
      {ID_VIEW_STATUS_BAR, "ｽﾃｰﾀｽ ﾊﾞｰの 表示/非表示\nｽﾃｰﾀｽ ﾊﾞｰの表示切り替え"},
      {61190, "作業中のｳｨﾝﾄﾞｳを閉じ、変更したﾌｧｲﾙの保存を指示"},  // system-menu Close
  };
  for (const Case& c : cases) EXPECT_EQ(StringRow(c.id), c.text) << c.id;
  // "ﾚﾃﾞｨ": four half-width katakana of three bytes each.
  EXPECT_EQ(StringRow(AFX_IDS_IDLEMESSAGE)->size(), 12u);
  // The escapes pin the UTF-8 bytes themselves, whatever encoding the compiler gives the literal
  // in the table above.
  EXPECT_EQ(*StringRow(AFX_IDS_IDLEMESSAGE), "\xEF\xBE\x9A\xEF\xBE\x83\xEF\xBE\x9E\xEF\xBD\xA8");
}

TEST(StringTable, DocumentTemplateStringHasSevenFields) {
  const auto row = StringRow(IDR_MAINFRAME);
  ASSERT_TRUE(row.has_value());
  // Six line feeds make seven fields: fields 1, 3 and 4 are empty, and field 5 is
  // "Vantorel.Document".
  EXPECT_EQ(*row, "Vantorel\n\nVantor\n\n\nVantorel.Document\nVantor Document");
  const auto fields = Fields(*row);
  ASSERT_EQ(fields.size(), 7u);
  EXPECT_EQ(fields[0], *StringRow(AFX_IDS_APP_TITLE));  // window title is the app name
  EXPECT_TRUE(fields[1].empty());                       // untitled documents
  EXPECT_TRUE(fields[3].empty() && fields[4].empty());  // all-files filter, no extension
}

TEST(StringTable, StatusBarIndicatorTexts) {
  struct Case {
    UINT id;
    std::string_view text;
  };
  const Case cases[] = {
      {ID_INDICATOR_EXT, "EXT"}, {ID_INDICATOR_CAPS, "CAP"}, {ID_INDICATOR_NUM, "NUM"},
      {ID_INDICATOR_SCRL, "SCRL"}, {ID_INDICATOR_OVR, "上書"}, {ID_INDICATOR_REC, "記録"},
      {ID_INDICATOR_KANA, "ｶﾅ"},
  };
  for (const Case& c : cases) EXPECT_EQ(StringRow(c.id), c.text) << c.id;
}

TEST(StringTable, SixteenRecentFilePrompts) {
  // 57616 to 57631 inclusive is sixteen ids; the next two checks fix both ends of the run.
  for (UINT id = 57616; id <= 57631; ++id) EXPECT_EQ(StringRow(id), "指定のﾌｧｲﾙを開く") << id;
  EXPECT_FALSE(StringRow(57615).has_value());
  // Passes when the row is missing as well as when it holds another text.
  EXPECT_NE(StringRow(57632), "指定のﾌｧｲﾙを開く");
}

TEST(StringTable, LeavesTheFrameworksOwnRangeAlone) {
  EXPECT_LT(VantorelResources().strings.back().id, 61440u);
}

}  // namespace
