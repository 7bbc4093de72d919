/*
 * Turns dialog-template measurements into pixels for a given font. Pango first measures the font
 * into a pair of base units, and the two conversions then scale by that pair, so measuring has to
 * come first. Nothing is kept between calls; the caller holds the base units.
 */
#include "platform/gtk/gtk_dialog_units.h"

namespace platform::gtk {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kAlphabetLength = 52;

// a * b / c rounded half away from zero.
int MulDivRounded(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  // Division truncates toward zero, so half the divisor is added with the product's sign; c must
  // be positive. 5 units at base 7 over 4 give (35 + 2) / 4 = 9, and -5 units give -9.
  const long long half = c / 2;
  return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

}  // namespace

std::string DialogFontFamilies(std::string_view face) {
  std::string families(face);
  if (!families.empty()) families += ",";
  return families + "IPA PGothic,IPAPGothic";
}

DialogBaseUnits MeasureDialogBaseUnits(PangoContext* context, std::string_view face,
                                       int pointSize) {
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, DialogFontFamilies(face).c_str());
  pango_font_description_set_size(font, pointSize * PANGO_SCALE);

  PangoLayout* layout = pango_layout_new(context);
  pango_layout_set_font_description(layout, font);
  pango_layout_set_text(layout, kAlphabet, kAlphabetLength);
  int width = 0;
  int height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  g_object_unref(layout);

  PangoFontMetrics* metrics = pango_context_get_metrics(context, font, nullptr);
  // Summed in Pango units and rounded once, so two roundings cannot add up to a pixel's error.
  const int fontHeight = PANGO_PIXELS(pango_font_metrics_get_ascent(metrics) +
                                      pango_font_metrics_get_descent(metrics));
  pango_font_metrics_unref(metrics);
  pango_font_description_free(font);
  return {MulDivRounded(width, 1, kAlphabetLength), fontHeight > 0 ? fontHeight : height};
}

int DialogUnitsToPixelsX(int units, const DialogBaseUnits& base) {
  return MulDivRounded(units, base.x, 4);
}

int DialogUnitsToPixelsY(int units, const DialogBaseUnits& base) {
  return MulDivRounded(units, base.y, 8);
}

}  // namespace platform::gtk
