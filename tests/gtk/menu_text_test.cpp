// Menu texts: the "&" mnemonic becomes GTK's "_", the text after a tab is the
// accelerator column.
#include "platform/gtk/menu_text.h"

#include <gtest/gtest.h>

namespace {

// Feeds menu texts to ConvertMenuText and compares the label and accelerator it returns with the
// expected pair in each case. PrintTo makes a failing case show its input text.
struct MenuTextCase {
  const char* text;
  const char* label;
  const char* accelerator;
};

void PrintTo(const MenuTextCase& c, std::ostream* os) { *os << c.text; }

class MenuTextTest : public ::testing::TestWithParam<MenuTextCase> {};

TEST_P(MenuTextTest, ConvertsMnemonicAndSplitsAccelerator) {
  const platform::gtk::MenuText converted = platform::gtk::ConvertMenuText(GetParam().text);
  EXPECT_EQ(converted.label, GetParam().label);
  EXPECT_EQ(converted.accelerator, GetParam().accelerator);
}

// A single underscore would mark a mnemonic in GTK, so a literal one comes out doubled, while "&&"
// yields one plain "&". An "&" with nothing after it stays. Only the first tab splits: "a\tb\tc"
// gives "a" and "b\tc".
INSTANTIATE_TEST_SUITE_P(
    Texts, MenuTextTest,
    ::testing::Values(MenuTextCase{"ﾌｧｲﾙ(&F)", "ﾌｧｲﾙ(_F)", ""},
                      MenuTextCase{"新規作成(&N)\tCtrl+N", "新規作成(_N)", "Ctrl+N"},
                      MenuTextCase{"開く(&O)...\tCtrl+O", "開く(_O)...", "Ctrl+O"},
                      MenuTextCase{"フラットシェーディング", "フラットシェーディング", ""},
                      MenuTextCase{"Vantorel のﾊﾞｰｼﾞｮﾝ情報(&A)...", "Vantorel のﾊﾞｰｼﾞｮﾝ情報(_A)...", ""},
                      MenuTextCase{"Save && Quit", "Save & Quit", ""},
                      MenuTextCase{"snake_case(&S)", "snake__case(_S)", ""},
                      MenuTextCase{"trailing&", "trailing&", ""},
                      MenuTextCase{"a\tb\tc", "a", "b\tc"}));

}  // namespace
