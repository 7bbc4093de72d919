// Keeping windows within the work area of their monitor: the message box's width limit,
// the place and size a window keeps, and the font a too-large dialog shrinks to.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/seam/screen_fit.h"

namespace platform {
// Lives in the type's own namespace so that argument-dependent lookup finds it when a failed check
// prints a rectangle, for example as 800x570+1024+30.
std::ostream& operator<<(std::ostream& out, const ScreenRect& r) {
  return out << r.width << "x" << r.height << "+" << r.x << "+" << r.y;
}
}  // namespace platform

namespace {

using platform::ScreenRect;

// Five eighths of 1024 is 640. For a width of 600 that share is 375, which is raised to 400; for
// 320 it is 200, raised to 400 and then cut to the 320 there is.
TEST(ScreenFitTest, MessageBoxesAreAtMostFiveEighthsOfTheWorkAreaWideOrAReadableWidth) {
  const struct {
    ScreenRect area;
    int limit;
  } cases[] = {
      {{0, 0, 1024, 768}, 640},
      {{1920, 0, 1280, 1024}, 800},  // a second monitor
      {{0, 0, 640, 480}, 400},       // 5/8 and the readable width meet
      {{0, 0, 600, 400}, 400},
      {{0, 0, 320, 240}, 320},       // the whole width of a screen narrower than that
      {{0, 0, 0, 0}, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::MessageBoxWidthLimit(c.area), c.limit) << c.area;
  }
}

// A window is shifted only as far as needed. At x 200 with width 200 it would end at 400 on a 320
// wide screen, so x becomes 320 - 200 = 120. On the second monitor the right edge is 1024 + 800 =
// 1824, so x 1500 with width 400 becomes 1424, and y 0 becomes 30, the top of that work area.
TEST(ScreenFitTest, WindowsAreMovedIntoViewAndShrunkOnlyWhereTheyDoNotFit) {
  const ScreenRect screen{0, 0, 320, 240};
  const ScreenRect right{1024, 30, 800, 570};  // a second monitor beside a panel
  const struct {
    const char* what;
    ScreenRect window;
    ScreenRect area;
    ScreenRect kept;
  } cases[] = {
      {"fits where it is", {10, 20, 200, 100}, screen, {10, 20, 200, 100}},
      {"fills the area exactly", {0, 0, 320, 240}, screen, {0, 0, 320, 240}},
      {"off the right and bottom edges", {200, 200, 200, 100}, screen, {120, 140, 200, 100}},
      {"off the left and top edges", {-50, -10, 200, 100}, screen, {0, 0, 200, 100}},
      {"the main window on a small screen", {0, 0, 640, 480}, screen, {0, 0, 320, 240}},
      {"wider only: the height stays", {1, 50, 411, 150}, screen, {0, 50, 320, 150}},
      {"on the second monitor, under its panel", {1500, 0, 400, 300}, right, {1424, 30, 400, 300}},
      {"larger than the second monitor", {1100, 40, 1000, 700}, right, {1024, 30, 800, 570}},
      {"no work area known", {5, 5, 50, 50}, {0, 0, 0, 0}, {5, 5, 50, 50}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::KeepWithinWorkArea(c.window, c.area), c.kept) << c.what;
    // Fitting is a matter of size alone: a window that was only moved still counts as fitting, and
    // so does one whose work area is empty, because it is kept unchanged.
    EXPECT_EQ(platform::FitsWorkArea(c.window.width, c.window.height, c.area),
              c.kept.width == c.window.width && c.kept.height == c.window.height)
        << c.what;
  }
}

TEST(ScreenFitTest, ADialogShrinksToTheLargestFontAtWhichItFits) {
  std::vector<int> tried;
  // Builds the predicate handed to the search. It holds the limit by value, as it outlives this
  // call's parameter, and the list by reference, so the sizes asked about can be checked in order.
  const auto fitsBelow = [&tried](int largest) {
    return [&tried, largest](int size) {
      tried.push_back(size);
      return size <= largest;
    };
  };
  EXPECT_EQ(platform::LargestFittingPointSize(9, fitsBelow(9)), 9);
  EXPECT_EQ(tried, std::vector<int>{9}) << "a dialog that fits is laid out once";
  tried.clear();
  EXPECT_EQ(platform::LargestFittingPointSize(9, fitsBelow(7)), 7);
  // The search starts at the wanted size and goes down a point at a time: 9 and 8 are refused, 7
  // is the first accepted.
  EXPECT_EQ(tried, (std::vector<int>{9, 8, 7}));
  // The list is not cleared before this call, so it still holds the earlier sizes; only the result
  // is checked here.
  EXPECT_EQ(platform::LargestFittingPointSize(9, fitsBelow(2)), platform::kSmallestDialogPointSize)
      << "never below the smallest legible size";
}

}  // namespace
