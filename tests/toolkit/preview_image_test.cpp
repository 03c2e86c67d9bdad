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

// A row filled in one go, over a picture of other colours, is the row set pixel by pixel: every
// start and end, within a byte, across bytes, at the picture's edges.
TEST(PreviewImage, FillRowSetsExactlyItsPixels) {
  PreviewImage background;
  for (int y = 4; y < 7; ++y) {
    for (int x = 0; x < kPreviewSize; ++x)
      background.setPixel(x, y, x % 3 == 0 ? PaletteColor::Green : PaletteColor::Black);
  }
  for (int from = 0; from < kPreviewSize; ++from) {
    for (int to = from; to < kPreviewSize; ++to) {
      PreviewImage filled = background;
      filled.fillRow(5, from, to, PaletteColor::Red);
      PreviewImage expected = background;
      for (int x = from; x <= to; ++x)
        expected.setPixel(x, 5, PaletteColor::Red);
      ASSERT_EQ(filled, expected) << from << ".." << to;
    }
  }
}

}  // namespace
}  // namespace toolkit
