// About dialog template: frame, font, and controls that fit inside it.
#include <gtest/gtest.h>

#include <string>

#include "app/resource.h"
#include "resource_lookup.h"

namespace {

using Control = platform::DialogControl;
using resource_lookup::FindById;

// Checks the About dialog's template as plain data, without opening a window. The tests fetch the
// dialog by its id through this helper and compare its frame, font, controls and styles with fixed
// values. Two rules span the template: each control lies within the dialog's own size, and each
// static text, measured by an estimate instead of a real font, fits its control's width. The
// controls are addressed by position, so reordering them in the template breaks several tests at
// once.
const platform::DialogResource& AboutBox() {
  const auto* dialog = FindById(VantorelResources().dialogs, IDD_ABOUTBOX);
  EXPECT_NE(dialog, nullptr);
  return *dialog;
}

// Width of a one-line text in dialog units at 9 point: a dialog unit is a quarter of the
// font's average character width, so half-width characters take about 4 units and
// full-width ones about 8. Counted over UTF-8: half-width katakana (U+FF61..U+FF9F) and
// ASCII are narrow, other multi-byte characters wide.
int EstimatedWidth(std::string_view text) {
  // Expects whole, well-formed UTF-8, since the lead byte alone decides how far to step. "OK"
  // gives 4 + 4 = 8; "ｱ" (EF BD B1) gives 4, and "情", also three bytes, gives 8.
  int width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const bool halfWidthKana =
        length == 3 && lead == 0xEF &&
        ((static_cast<unsigned char>(text[i + 1]) == 0xBD &&
          static_cast<unsigned char>(text[i + 2]) >= 0xA1) ||
         static_cast<unsigned char>(text[i + 1]) == 0xBE);
    width += (length == 1 || halfWidthKana) ? 4 : 8;
    i += length;
  }
  return width;
}

TEST(AboutBox, FrameCaptionAndFont) {
  const auto& dialog = AboutBox();
  EXPECT_EQ(dialog.x, 0);
  EXPECT_EQ(dialog.y, 0);
  EXPECT_EQ(dialog.cx, 235);
  EXPECT_EQ(dialog.cy, 55);
  EXPECT_EQ(dialog.style, 0x80C800C0u);
  EXPECT_EQ(dialog.caption, "Vantorelのﾊﾞｰｼﾞｮﾝ情報");
  EXPECT_EQ(dialog.pointSize, 9);
  EXPECT_EQ(dialog.faceName, "ＭＳ Ｐゴシック");  // full-width letters, half-width space
}

TEST(AboutBox, ControlsLieInsideTheDialog) {
  for (const Control& control : AboutBox().controls) {
    SCOPED_TRACE(std::string(control.text));
    EXPECT_GE(control.x, 0);
    EXPECT_GE(control.y, 0);
    EXPECT_GT(control.cx, 0);
    EXPECT_GT(control.cy, 0);
    // The far edge is inclusive: in a dialog 235 units wide, x + cx may be exactly 235.
    EXPECT_LE(control.x + control.cx, AboutBox().cx);
    EXPECT_LE(control.y + control.cy, AboutBox().cy);
  }
}

TEST(AboutBox, IconTwoTextsAndOkButtonInTabOrder) {
  const auto controls = AboutBox().controls;
  // ASSERT ends the test here on a wrong count, before the fixed indexes below are used.
  ASSERT_EQ(controls.size(), 4u);
  EXPECT_EQ(controls[0].kind, Control::Kind::Icon);
  EXPECT_EQ(controls[1].kind, Control::Kind::StaticText);
  EXPECT_EQ(controls[2].kind, Control::Kind::StaticText);
  EXPECT_EQ(controls[3].kind, Control::Kind::DefPushButton);

  EXPECT_EQ(controls[0].iconId, IDR_MAINFRAME);
  // An icon control only names its picture by id, so that id must also exist in the icon set.
  EXPECT_NE(FindById(VantorelResources().icons, controls[0].iconId), nullptr);
  EXPECT_EQ(controls[1].text, "Vantorel Version " VANTOREL_PROJECT_VERSION);
  EXPECT_EQ(controls[3].id, IDOK);
  EXPECT_EQ(controls[3].text, "OK");
  for (int i = 0; i < 3; ++i) EXPECT_EQ(controls[i].id, -1) << i;
}

TEST(AboutBox, ControlStyles) {
  const auto controls = AboutBox().controls;
  ASSERT_EQ(controls.size(), 4u);
  for (const Control& control : controls) {
    EXPECT_EQ(control.style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
  }
  // The static control's type is a number in the low bits, not a flag of its own, so it is masked
  // out and compared whole.
  EXPECT_EQ(controls[0].style & 0xF, SS_ICON);
  // SS_NOPREFIX shows an ampersand as it is; without it, "&" marks the next letter as a mnemonic.
  EXPECT_TRUE(controls[1].style & SS_NOPREFIX);
  EXPECT_FALSE(controls[2].style & SS_NOPREFIX);
  EXPECT_TRUE(controls[1].style & WS_GROUP);
  EXPECT_TRUE(controls[2].style & WS_GROUP);
  EXPECT_EQ(controls[3].style & (BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP),
            BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP);
}

TEST(AboutBox, TextsAreSingleLinesThatFitTheirControls) {
  for (const Control& control : AboutBox().controls) {
    if (control.kind != Control::Kind::StaticText) continue;
    SCOPED_TRACE(std::string(control.text));
    EXPECT_FALSE(control.text.empty());
    EXPECT_EQ(control.text.find('\n'), std::string_view::npos);
    EXPECT_LE(EstimatedWidth(control.text), control.cx);
  }
}

TEST(AboutBox, RightsNoticeIsTheVersionBlocksCopyright) {
  const auto* version = VantorelResources().version;
  ASSERT_NE(version, nullptr);
  std::string_view copyright;
  for (const auto& entry : version->strings) {
    if (entry.key == "LegalCopyright") copyright = entry.value;
  }
  // Without this, a missing entry and an empty control text would compare equal and pass.
  EXPECT_FALSE(copyright.empty());
  EXPECT_EQ(AboutBox().controls[2].text, copyright);
}

}  // namespace
