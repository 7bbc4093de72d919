// Nearest pixel format: the request of the view (double-buffered, 24 colour bits, 32 depth
// bits, no alpha or stencil) against format lists like the ones Mesa offers.
#include "platform/gtk/gl_pixel_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::PixelFormatRequest;
using platform::gtk::NearestPixelFormat;
using platform::gtk::PixelFormatTraits;

// Table-driven checks of NearestPixelFormat: each case pairs a list of formats with a request and
// the position that must come back. Format builds a usable, fast entry without multisampling, and
// the small wrappers spoil one trait of it. All cases share this request, whose third value is
// depth, whereas Format takes alpha before depth.
constexpr PixelFormatRequest kViewRequest{true, 24, 32, 0, 0};

PixelFormatTraits Format(bool doubleBuffer, int color, int alpha, int depth, int stencil) {
  return {true, doubleBuffer, color, alpha, depth, stencil, false, true, 0};
}

// The expected position counts from 1, so 0 is free to mean that the list is empty or holds
// nothing usable.
struct NearestCase {
  const char* what;
  std::vector<PixelFormatTraits> formats;
  PixelFormatRequest request;
  int expected;  // 1-based
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const NearestCase& c, std::ostream* os) { *os << c.what; }

class NearestPixelFormatTest : public ::testing::TestWithParam<NearestCase> {};

TEST_P(NearestPixelFormatTest, PicksTheNearestUsableFormat) {
  EXPECT_EQ(NearestPixelFormat(GetParam().formats, GetParam().request), GetParam().expected)
      << GetParam().what;
}

// Takes its argument by value, so it can wrap a Format call directly.
PixelFormatTraits Unusable(PixelFormatTraits traits) {
  traits.usable = false;
  return traits;
}

PixelFormatTraits Slow(PixelFormatTraits traits) {
  traits.slow = true;
  return traits;
}

PixelFormatTraits Multisampled(PixelFormatTraits traits) {
  traits.samples = 4;
  return traits;
}

// Every two-format case but the tie expects 2, so simply returning the first entry fails. Each
// shows which trait outweighs another: 16 colour bits with the exact 32-bit depth lose to 30
// colour bits with depth 24.
INSTANTIATE_TEST_SUITE_P(
    Lists, NearestPixelFormatTest,
    ::testing::Values(
        NearestCase{"exact match wins", {Format(true, 24, 8, 24, 8), Format(true, 24, 0, 32, 0)}, kViewRequest, 2},
        NearestCase{"no 32-bit depth: the deepest below it", {Format(true, 24, 0, 16, 0), Format(true, 24, 0, 24, 0)}, kViewRequest, 2},
        NearestCase{"no alpha preferred when none asked", {Format(true, 24, 8, 24, 0), Format(true, 24, 0, 24, 0)}, kViewRequest, 2},
        NearestCase{"buffering mode before depth", {Format(false, 24, 0, 32, 0), Format(true, 24, 8, 16, 8)}, kViewRequest, 2},
        NearestCase{"single-buffered when that is all there is", {Format(false, 24, 0, 24, 0)}, kViewRequest, 1},
        NearestCase{"too few colour bits cost most", {Format(true, 16, 0, 32, 0), Format(true, 30, 0, 24, 0)}, kViewRequest, 2},
        NearestCase{"unusable formats are skipped", {Unusable(Format(true, 24, 0, 32, 0)), Format(true, 24, 8, 24, 8)}, kViewRequest, 2},
        NearestCase{"slow formats lose to fast ones", {Slow(Format(true, 24, 0, 32, 0)), Format(true, 24, 0, 24, 0)}, kViewRequest, 2},
        NearestCase{"no multisampling when equal otherwise", {Multisampled(Format(true, 24, 0, 24, 0)), Format(true, 24, 0, 24, 0)}, kViewRequest, 2},
        NearestCase{"first of equals", {Format(true, 24, 0, 24, 0), Format(true, 24, 0, 24, 0)}, kViewRequest, 1},
        NearestCase{"none usable", {Unusable(Format(true, 24, 0, 32, 0))}, kViewRequest, 0},
        NearestCase{"empty list", {}, kViewRequest, 0}));

}  // namespace
