// The layer's own strings: katakana in them are half-width, as in the program's texts, and
// the examples they give are this system's.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/layer_strings.h"
#include "platform/resource_registry.h"

namespace {

// The first full-width katakana (U+30A1..U+30FE, three bytes E3 82 A1 .. E3 83 BE in
// UTF-8) in the text, or "" when there is none.
std::string FirstFullWidthKatakana(std::string_view text) {
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    const auto b2 = static_cast<unsigned char>(text[i + 2]);
    const bool katakana = b0 == 0xE3 && ((b1 == 0x82 && b2 >= 0xA1) || (b1 == 0x83 && b2 <= 0xBE));
    if (katakana) return std::string(text.substr(i, 3));
  }
  return "";
}

TEST(LayerStrings, UseHalfWidthKatakana) {
  platform::RegisterResources({});
  EXPECT_EQ(FirstFullWidthKatakana("ﾌｧｲﾙ ﾄﾞｷｭﾒﾝﾄ ﾌｫﾙﾀﾞ"), "");
  EXPECT_EQ(FirstFullWidthKatakana("ファイル"), "フ") << "the check sees full-width forms";
  const UINT ids[] = {AFX_IDS_OPENFILE, AFX_IDS_SAVEFILE, AFX_IDS_ALLFILTER, AFX_IDS_UNTITLED,
                      AFX_IDP_FAILED_TO_CREATE_DOC, AFX_IDP_FAILED_TO_OPEN_DOC,
                      AFX_IDP_FAILED_TO_SAVE_DOC, AFX_IDP_ASK_TO_REPLACE_FILE,
                      AFX_IDP_INVALID_COMMAND_LINE, AFX_IDP_TOO_MANY_FILES,
                      AFX_IDP_SAVE_READ_ONLY, AFX_IDP_SAVE_NOT_A_FILE, AFX_IDP_OPEN_NOT_A_FILE,
                      AFX_IDP_OPEN_LINK_LOOP, AFX_IDP_SAVE_DISK_FULL, AFX_IDP_SAVE_LINK_LOOP,
                      AFX_IDP_SAVE_READ_ONLY_DISK, AFX_IDP_SETTINGS_TOO_LARGE};
  for (const UINT id : ids) {
    const std::string_view text = platform::LoadStringResource(id);
    EXPECT_FALSE(text.empty()) << id;
    EXPECT_EQ(FirstFullWidthKatakana(text), "") << id << ": " << text;
  }
}

// A name that is no regular file is explained with this system's own examples: device
// names on Windows, a device's path on Linux, never the other system's.
TEST(LayerStrings, NameThisSystemsExamplesOfWhatIsNoFile) {
  platform::RegisterResources({});
#ifdef _WIN32
  const std::string_view own = "(CON、NUL など)", other = "/dev/";
#else
  const std::string_view own = "(/dev/null など)", other = "CON";
#endif
  for (const UINT id : {AFX_IDP_SAVE_NOT_A_FILE, AFX_IDP_OPEN_NOT_A_FILE}) {
    const std::string_view text = platform::LoadStringResource(id);
    EXPECT_NE(text.find(own), std::string_view::npos) << id << ": " << text;
    EXPECT_EQ(text.find(other), std::string_view::npos) << id << ": " << text;
  }
}

}  // namespace
