#include "toolkit/drawing_buffer.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "test_output.h"

namespace toolkit {
namespace {

using preview_test::imageText;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

struct Pixel {
  int x;
  int y;
};

PreviewImage imageWith(const std::vector<Pixel>& pixels, PaletteColor color) {
  PreviewImage image;
  for (const Pixel& p : pixels)
    image.setPixel(p.x, p.y, color);
  return image;
}

TEST(DrawingBuffer, ClsMakesAllBlack) {
  DrawingBuffer buffer;
  buffer.filledBox(0, 0, 63, 63, PaletteColor::Green);
  buffer.cls();
  EXPECT_EQ(buffer.snapshot(), PreviewImage());
}

TEST(DrawingBuffer, DotIsCentrePlusFourNeighbours) {
  struct Case {
    float x, y;
    std::vector<Pixel> pixels;
  };
  const Case cases[] = {
      {10, 20, {{10, 20}, {9, 20}, {11, 20}, {10, 19}, {10, 21}}},
      {10.49f, 20.5f, {{10, 21}, {9, 21}, {11, 21}, {10, 20}, {10, 22}}},  // nearest, halves up
      {0, 0, {{0, 0}, {1, 0}, {0, 1}}},                                    // clipped
      {64, 63, {{63, 63}}},
      {-1.4f, 5, {{0, 5}}},
      {65, 5, {}},
      {-3e38f, 3e38f, {}},
      {kInf, 5, {}},
      {kNan, 5, {}},
  };
  for (const Case& c : cases) {
    DrawingBuffer buffer;
    buffer.filledDot(c.x, c.y, PaletteColor::Red);
    EXPECT_EQ(imageText(buffer.snapshot()), imageText(imageWith(c.pixels, PaletteColor::Red)))
        << c.x << "," << c.y;
  }
}

TEST(DrawingBuffer, BoxCoversItsRoundedCornersInclusive) {
  struct Case {
    float x1, y1, x2, y2;
    int left, top, right, bottom;  // expected, or left > right for nothing
  };
  const Case cases[] = {
      {4, 5, 6, 7, 4, 5, 6, 7},
      {6, 7, 4, 5, 4, 5, 6, 7},  // corners in any order
      {3.6f, 4.4f, 5.5f, 6.49f, 4, 4, 6, 6},
      {-1, -1, 1, 1, 0, 0, 1, 1},
      {62, 62, 1e30f, 1e30f, 62, 62, 63, 63},
      {-3e38f, -kInf, 3e38f, kInf, 0, 0, 63, 63},
      {64, 0, 70, 10, 1, 0, 0, 0},
      {-5, 0, -1, 10, 1, 0, 0, 0},
      {kNan, 0, 5, 5, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    DrawingBuffer buffer;
    buffer.filledBox(c.x1, c.y1, c.x2, c.y2, PaletteColor::Red);
    std::vector<Pixel> pixels;
    for (int y = c.top; y <= c.bottom; ++y) {
      for (int x = c.left; x <= c.right; ++x)
        pixels.push_back({x, y});
    }
    EXPECT_EQ(imageText(buffer.snapshot()), imageText(imageWith(pixels, PaletteColor::Red)))
        << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

// Reference line: for each step along the longer axis, the pixel nearest the ideal line, a tie
// going away from the start; both end points included. Plotted on an unbounded plane, kept
// where it falls inside the picture.
PreviewImage referenceLine(int x1, int y1, int x2, int y2) {
  PreviewImage image;
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  const int steps = std::max(std::abs(dx), std::abs(dy));
  for (int k = 0; k <= steps; ++k) {
    const auto along = [&](int start, int delta) {
      if (steps == 0) return start;
      const double exact = static_cast<double>(k) * std::abs(delta) / steps;
      const int offset = static_cast<int>(std::floor(exact + 0.5));
      return start + (delta < 0 ? -offset : offset);
    };
    const int x = along(x1, dx);
    const int y = along(y1, dy);
    if (x >= 0 && x < kPreviewSize && y >= 0 && y < kPreviewSize) {
      image.setPixel(x, y, PaletteColor::Green);
    }
  }
  return image;
}

TEST(DrawingBuffer, LineMatchesNearestPixelsAlongItsLength) {
  struct Case {
    int x1, y1, x2, y2;
  };
  std::vector<Case> cases = {
      {0, 0, 0, 0},    {3, 3, 3, 3},       {0, 10, 20, 0},       {20, 0, 0, 10},      {5, 0, 5, 63},
      {0, 50, 100, 0}, {-40, 70, 90, -30}, {63, 63, -200, -100}, {10, -500, 20, 600},
  };
  // Lines starting, ending or passing well outside the picture exercise the clipped walk.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> coordinate(-150, 220);
  for (int i = 0; i < 2000; ++i) {
    cases.push_back(
        {coordinate(random), coordinate(random), coordinate(random), coordinate(random)});
  }
  for (const Case& c : cases) {
    DrawingBuffer buffer;
    buffer.line(static_cast<float>(c.x1), static_cast<float>(c.y1), static_cast<float>(c.x2),
                static_cast<float>(c.y2), PaletteColor::Green);
    const PreviewImage expected = referenceLine(c.x1, c.y1, c.x2, c.y2);
    if (buffer.snapshot() != expected) {
      ASSERT_EQ(imageText(buffer.snapshot()), imageText(expected))
          << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
  }
}

// Stretching a line from the corner that leaves the picture anyway changes none of its pixels,
// however far its end is moved (scaled by powers of two, so the end points stay exact): short
// lines, long ones and those beyond any integer range agree, ties included.
TEST(DrawingBuffer, StretchedLinesKeepTheirPixels) {
  const Pixel directions[] = {{128, 64}, {64, 128}, {100, 100}, {128, 37}, {96, 128}, {128, 1}};
  for (const Pixel& d : directions) {
    for (bool towardsCorner : {false, true}) {  // ties go away from the start
      const auto draw = [&](float scale) {
        DrawingBuffer buffer;
        const float x = d.x * scale;
        const float y = d.y * scale;
        if (towardsCorner) {
          buffer.line(x, y, 0, 0, PaletteColor::Green);
        } else {
          buffer.line(0, 0, x, y, PaletteColor::Green);
        }
        return imageText(buffer.snapshot());
      };
      for (float scale : {4.0f, 0x1p24f, 0x1p40f, 0x1p100f}) {
        EXPECT_EQ(draw(scale), draw(1)) << "towards " << d.x << "," << d.y << " times " << scale
                                        << (towardsCorner ? " reversed" : "");
      }
    }
  }
}

TEST(DrawingBuffer, LineRoundsItsEndPoints) {
  DrawingBuffer buffer;
  buffer.line(0.5f, 2.49f, 9.4f, 2.5f, PaletteColor::Green);
  EXPECT_EQ(imageText(buffer.snapshot()), imageText(referenceLine(1, 2, 9, 3)));
}

// However far outside the end points lie, the line costs a walk across the picture and never
// draws outside it.
TEST(DrawingBuffer, LinesWithHugeCoordinates) {
  std::vector<Pixel> row5;
  std::vector<Pixel> column7;
  std::vector<Pixel> diagonal;
  for (int i = 0; i < kPreviewSize; ++i) {
    row5.push_back({i, 5});
    column7.push_back({7, i});
    diagonal.push_back({i, i});
  }
  struct Case {
    float x1, y1, x2, y2;
    std::vector<Pixel> pixels;
  };
  const Case cases[] = {
      {0, 5, 1e9f, 5, row5},
      {-3e38f, 5, 3e38f, 5, row5},
      {-FLT_MAX, 5, kInf, 5, row5},
      {7, -kInf, 7, kInf, column7},
      {7, 1e20f, 7, -1e20f, column7},
      {-1e9f, -1e9f, 1e9f, 1e9f, diagonal},
      {3e38f, 3e38f, -3e38f, -3e38f, diagonal},
      {0, 0, 3e38f, 3e38f, diagonal},
      {1e30f, 1e30f, 2e30f, 2e30f, {}},
      {-1e9f, 100, 1e9f, 100, {}},
      {0, 0, kNan, 5, {}},
  };
  for (const Case& c : cases) {
    DrawingBuffer buffer;
    buffer.line(c.x1, c.y1, c.x2, c.y2, PaletteColor::Green);
    EXPECT_EQ(imageText(buffer.snapshot()), imageText(imageWith(c.pixels, PaletteColor::Green)))
        << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

}  // namespace
}  // namespace toolkit
