// Icons 128 and 129: two 16-colour images each, with well-formed pixels and masks.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/resource.h"
#include "resource_lookup.h"

namespace {

using resource_lookup::FindById;

class Icon : public testing::TestWithParam<UINT> {};

TEST_P(Icon, HasA32And16PixelImage) {
  const auto* icon = FindById(VantorelResources().icons, GetParam());
  ASSERT_NE(icon, nullptr);
  ASSERT_EQ(icon->images.size(), 2u);
  EXPECT_EQ(icon->images[0].size, 32);
  EXPECT_EQ(icon->images[1].size, 16);
}

TEST_P(Icon, ImagesAreWellFormed) {
  const auto* icon = FindById(VantorelResources().icons, GetParam());
  ASSERT_NE(icon, nullptr);
  for (const auto& image : icon->images) {
    SCOPED_TRACE(image.size);
    const auto count = static_cast<std::size_t>(image.size) * image.size;
    ASSERT_EQ(image.pixels.size(), count);
    ASSERT_EQ(image.transparent.size(), count);
    for (auto colour : image.palette) EXPECT_EQ(colour >> 24, 0u);  // 0x00RRGGBB
    std::size_t transparent = 0;
    for (std::size_t i = 0; i < count; ++i) {
      EXPECT_LT(image.pixels[i], 16) << i;
      if (image.transparent[i]) {
        ++transparent;
        EXPECT_EQ(image.pixels[i], 0) << "transparent pixel " << i << " keeps colour 0";
      }
    }
    EXPECT_GT(transparent, 0u);      // the picture has a shape,
    EXPECT_LT(transparent, count / 2);  // and covers most of the square
    // Corners are see-through, the centre is drawn.
    EXPECT_TRUE(image.transparent[0]);
    EXPECT_TRUE(image.transparent[count - 1]);
    EXPECT_FALSE(image.transparent[count / 2 + image.size / 2]);
  }
}

INSTANTIATE_TEST_SUITE_P(AppAndDocument, Icon, testing::Values(IDR_MAINFRAME, IDR_VANTORTYPE));

// The application icon is a lit sphere: a white highlight above and left of the centre, and
// its darkest shade below and right of it.
TEST(AppIcon, SphereIsLitFromTheUpperLeft) {
  const auto& image = FindById(VantorelResources().icons, IDR_MAINFRAME)->images[0];
  const auto colourAt = [&](int x, int y) { return image.palette[image.pixels[y * 32 + x]]; };
  const auto brightness = [](std::uint32_t c) {
    return (c >> 16) + ((c >> 8) & 0xFF) + (c & 0xFF);
  };
  std::size_t whitest = 0;
  for (std::size_t i = 1; i < image.pixels.size(); ++i) {
    const auto shade = brightness(image.palette[image.pixels[i]]);
    if (shade > brightness(image.palette[image.pixels[whitest]])) whitest = i;
  }
  EXPECT_EQ(image.palette[image.pixels[whitest]], 0xFFFFFFu);
  EXPECT_LT(whitest % 32, 16u);
  EXPECT_LT(whitest / 32, 16u);
  EXPECT_GT(brightness(colourAt(10, 10)), brightness(colourAt(22, 22)));
  EXPECT_FALSE(image.transparent[22 * 32 + 22]);
}

}  // namespace

// The first icon is the program's icon, which dialogs and message boxes show: icon 128.
TEST(AppIcon, ComesFirst) {
  ASSERT_FALSE(VantorelResources().icons.empty());
  EXPECT_EQ(VantorelResources().icons.front().id, IDR_MAINFRAME);
}
