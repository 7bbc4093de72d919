// Dialog units to pixels. A template's sizes are in dialog units: a quarter of the
// font's average character width horizontally, an eighth of its height vertically.
// The base units come from Pango's metrics of the template's font.
#pragma once

#include <pango/pango.h>

#include <string>
#include <string_view>

namespace platform::gtk {

struct DialogBaseUnits {
  int x;  // average width of "A".."Z" "a".."z", in pixels, rounded
  int y;  // font height (ascent + descent), in pixels
};

// The family list asked of Pango: the template's face first, then IPA P Gothic (its
// stand-in on Debian, under both names fontconfig knows it by).
std::string DialogFontFamilies(std::string_view face);

// Base units of `face` at `pointSize` in the given Pango context (its resolution counts).
DialogBaseUnits MeasureDialogBaseUnits(PangoContext* context, std::string_view face,
                                       int pointSize);

// units * base / 4 (x) and units * base / 8 (y), rounded half away from zero.
int DialogUnitsToPixelsX(int units, const DialogBaseUnits& base);
int DialogUnitsToPixelsY(int units, const DialogBaseUnits& base);

}  // namespace platform::gtk
