#include "toolkit/preview_image.h"

#include <gtest/gtest.h>

namespace toolkit {
namespace {

// Four pixels share a byte: setting one must leave its byte neighbours alone.
TEST(PreviewImage, PixelsKeepTheirOwnColour) {
  PreviewImage image;
  const PaletteColor colors[] = {PaletteColor::Red, PaletteColor::Green, PaletteColor::Black,
                                 PaletteColor::Green};
  for (int x = 0; x < 4; ++x)
    image.setPixel(x + 60, 63, colors[x]);
  image.setPixel(61, 63, PaletteColor::Red);  // overwrite one
  EXPECT_EQ(image.pixel(59, 63), PaletteColor::Black);
  EXPECT_EQ(image.pixel(60, 63), PaletteColor::Red);
  EXPECT_EQ(image.pixel(61, 63), PaletteColor::Red);
  EXPECT_EQ(image.pixel(62, 63), PaletteColor::Black);
  EXPECT_EQ(image.pixel(63, 63), PaletteColor::Green);
  EXPECT_EQ(image.pixel(63, 62), PaletteColor::Black);
}

TEST(PreviewImage, FillColoursEveryPixel) {
  PreviewImage image;
  image.fill(PaletteColor::Green);
  for (int i = 0; i < kPreviewSize * kPreviewSize; ++i) {
    ASSERT_EQ(image.pixel(i % kPreviewSize, i / kPreviewSize), PaletteColor::Green) << i;
  }
  image.fill(PaletteColor::Black);
  EXPECT_EQ(image, PreviewImage());
}

}  // namespace
}  // namespace toolkit
