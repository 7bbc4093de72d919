// Dialog units: the conversion rule, and the base units of the template font measured
// through Pango (no display needed: a cairo font map at the X server's default 96 dpi).
#include "platform/gtk/gtk_dialog_units.h"

#include <pango/pangocairo.h>

#include <gtest/gtest.h>

namespace {

using platform::gtk::DialogBaseUnits;

struct UnitsCase {
  int units;
  DialogBaseUnits base;
  int x;
  int y;
};

void PrintTo(const UnitsCase& c, std::ostream* os) {
  *os << c.units << " units at " << c.base.x << "x" << c.base.y;
}

class DialogUnitsTest : public ::testing::TestWithParam<UnitsCase> {};

TEST_P(DialogUnitsTest, ConvertsWithRounding) {
  EXPECT_EQ(platform::gtk::DialogUnitsToPixelsX(GetParam().units, GetParam().base), GetParam().x);
  EXPECT_EQ(platform::gtk::DialogUnitsToPixelsY(GetParam().units, GetParam().base), GetParam().y);
}

// About box sizes (235 x 55, button 50 x 14 at 178, 7) with 6 x 12 and 7 x 13 base units.
INSTANTIATE_TEST_SUITE_P(Sizes, DialogUnitsTest,
                         ::testing::Values(UnitsCase{235, {6, 12}, 353, 353}, UnitsCase{55, {6, 12}, 83, 83},
                                           UnitsCase{14, {6, 12}, 21, 21}, UnitsCase{7, {6, 12}, 11, 11},
                                           UnitsCase{178, {7, 13}, 312, 289}, UnitsCase{1, {6, 12}, 2, 2},
                                           UnitsCase{0, {6, 12}, 0, 0}, UnitsCase{-3, {6, 12}, -5, -5}));

TEST(DialogFontTest, FamilyListStartsWithTheTemplateFaceAndFallsBackToIpaPGothic) {
  EXPECT_EQ(platform::gtk::DialogFontFamilies("ＭＳ Ｐゴシック"), "ＭＳ Ｐゴシック,IPA PGothic,IPAPGothic");
  EXPECT_EQ(platform::gtk::DialogFontFamilies(""), "IPA PGothic,IPAPGothic");
}

class DialogFontMetricsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PangoFontMap* map = pango_cairo_font_map_new();
    pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(map), 96.0);
    context_ = pango_font_map_create_context(map);
    g_object_unref(map);
  }
  void TearDown() override { g_object_unref(context_); }
  PangoContext* context_ = nullptr;
};

// The Japanese face is missing on Linux: the list must land on IPA P Gothic, whose
// 9-point metrics at 96 dpi are those of a small proportional UI font.
TEST_F(DialogFontMetricsTest, TemplateFaceResolvesToIpaPGothic) {
  PangoFontDescription* wanted =
      pango_font_description_from_string((platform::gtk::DialogFontFamilies("ＭＳ Ｐゴシック") + " 9").c_str());
  PangoFont* font = pango_context_load_font(context_, wanted);
  ASSERT_NE(font, nullptr);
  PangoFontDescription* got = pango_font_describe(font);
  const std::string family = pango_font_description_get_family(got);
  EXPECT_TRUE(family == "IPAPGothic" || family == "IPA PGothic" || family == "ＭＳ Ｐゴシック") << family;
  pango_font_description_free(got);
  g_object_unref(font);
  pango_font_description_free(wanted);

  const DialogBaseUnits base = platform::gtk::MeasureDialogBaseUnits(context_, "ＭＳ Ｐゴシック", 9);
  EXPECT_GE(base.x, 5);
  EXPECT_LE(base.x, 8);
  EXPECT_GE(base.y, 11);
  EXPECT_LE(base.y, 14);
  std::printf("9pt template font: base units %d x %d\n", base.x, base.y);
}

}  // namespace
