/*
 * Checks that a new PreviewImage is black and that setting one pixel changes only that pixel.
 */
#include <gtest/gtest.h>

#include "toolkit/preview_image.h"

TEST(PreviewImage, StartsBlackAndKeepsPixels) {
  toolkit::PreviewImage image;
  EXPECT_EQ(image.pixel(5, 5), toolkit::PaletteColor::Black);
  image.setPixel(5, 5, toolkit::PaletteColor::Green);
  EXPECT_EQ(image.pixel(5, 5), toolkit::PaletteColor::Green);
  EXPECT_EQ(image.pixel(4, 5), toolkit::PaletteColor::Black);
}
