#include "toolkit/drawing_buffer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace toolkit {

namespace {

constexpr int kLast = kPreviewSize - 1;

// Nearest pixel, halves rounded up. Infinities count as the largest finite values.
double toPixel(float v) {
  return std::floor(std::clamp(static_cast<double>(v), -double{FLT_MAX}, double{FLT_MAX}) + 0.5);
}

// A point with a NaN coordinate is nowhere, so nothing that needs it is drawn.
template <typename... T>
bool anyNan(T... v) {
  return (std::isnan(v) || ...);
}

bool inside(int x, int y) {
  return x >= 0 && x <= kLast && y >= 0 && y <= kLast;
}

// Lines whose rounded end points all lie within this range are drawn with integer arithmetic;
// 2 · (2 · kIntegerRange)² stays far below 2⁶³.
constexpr double kIntegerRange = 1 << 28;

// A pixel coordinate far outside the picture, reduced to a value that is still outside it and
// fits an int.
int clampToInt(double v) {
  return static_cast<int>(std::clamp(v, -2.0, kPreviewSize + 1.0));
}

}  // namespace

void DrawingBuffer::cls() {
  image_.fill(PaletteColor::Black);
}

void DrawingBuffer::filledDot(float cx, float cy, PaletteColor color) {
  if (anyNan(cx, cy)) return;
  const int x = clampToInt(toPixel(cx));
  const int y = clampToInt(toPixel(cy));
  static constexpr int kOffsets[5][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const auto& [ox, oy] : kOffsets) {
    if (inside(x + ox, y + oy)) image_.setPixel(x + ox, y + oy, color);
  }
}

void DrawingBuffer::filledBox(float x1, float y1, float x2, float y2, PaletteColor color) {
  if (anyNan(x1, y1, x2, y2)) return;
  // The list form returns values; the two-argument one would refer to dead temporaries.
  const auto [left, right] = std::minmax({toPixel(x1), toPixel(x2)});
  const auto [top, bottom] = std::minmax({toPixel(y1), toPixel(y2)});
  const int fromX = clampToInt(std::max(left, 0.0));
  const int toX = clampToInt(std::min(right, static_cast<double>(kLast)));
  const int fromY = clampToInt(std::max(top, 0.0));
  const int toY = clampToInt(std::min(bottom, static_cast<double>(kLast)));
  if (fromX > toX) return;
  for (int y = fromY; y <= toY; ++y)
    image_.fillRow(y, fromX, toX, color);
}

// Bresenham from the first rounded end point to the second: along the longer axis (the major one)
// every pixel column or row gets one pixel, the one nearest the ideal line, a tie going away from
// the start. Only the at most 64 columns (rows) inside the picture are visited, however long the
// line.
void DrawingBuffer::line(float x1, float y1, float x2, float y2, PaletteColor color) {
  if (anyNan(x1, y1, x2, y2)) return;
  double major0 = toPixel(x1);
  double minor0 = toPixel(y1);
  double major1 = toPixel(x2);
  double minor1 = toPixel(y2);
  const bool steep = std::abs(minor1 - minor0) > std::abs(major1 - major0);
  if (steep) {
    std::swap(major0, minor0);
    std::swap(major1, minor1);
  }
  const auto plot = [&](double major, double minor) {
    const double x = steep ? minor : major;
    const double y = steep ? major : minor;
    if (x >= 0 && x <= kLast && y >= 0 && y <= kLast) {
      image_.setPixel(static_cast<int>(x), static_cast<int>(y), color);
    }
  };
  const double dMajor = major1 - major0;
  const double dMinor = minor1 - minor0;
  if (dMajor == 0) {  // both ends on one pixel
    plot(major0, minor0);
    return;
  }
  // The visible major coordinates.
  const int from = clampToInt(std::max(std::min(major0, major1), 0.0));
  const int to = clampToInt(std::min(std::max(major0, major1), static_cast<double>(kLast)));
  if (from > to) return;

  if (std::max({std::abs(major0), std::abs(minor0), std::abs(major1), std::abs(minor1)}) <=
      kIntegerRange) {
    // After k steps the minor coordinate has moved by (2·k·|dMinor| + |dMajor|) / (2·|dMajor|),
    // rounded down. Start at the first visible step, then go on with quotient and remainder.
    const auto length = static_cast<std::int64_t>(std::abs(dMajor));
    const auto rise = static_cast<std::int64_t>(std::abs(dMinor));
    const int majorStep = dMajor > 0 ? 1 : -1;
    const int minorStep = dMinor >= 0 ? 1 : -1;
    const int firstMajor = majorStep > 0 ? from : to;
    const auto firstStep = static_cast<std::int64_t>(std::abs(firstMajor - major0));
    const std::int64_t numerator = 2 * firstStep * rise + length;
    // Integers from here on: this loop draws nearly every pixel of every preview.
    auto minor = static_cast<std::int64_t>(minor0) + numerator / (2 * length) * minorStep;
    std::int64_t remainder = numerator % (2 * length);
    if (steep) {
      // One pixel a row.
      int major = firstMajor;
      for (int steps = to - from + 1; steps > 0; --steps, major += majorStep) {
        // One unsigned comparison tells a column inside the picture from one outside.
        if (static_cast<std::uint64_t>(minor) <= kLast) {
          image_.setPixel(static_cast<int>(minor), major, color);
        }
        remainder += 2 * rise;
        if (remainder >= 2 * length) {
          remainder -= 2 * length;
          minor += minorStep;
        }
      }
      return;
    }
    // Runs of pixels along a row, each set in one go: most lines of a part are level.
    int runStart = firstMajor;
    int major = firstMajor;
    for (int steps = to - from + 1; steps > 0; --steps, major += majorStep) {
      remainder += 2 * rise;
      const bool nextRow = remainder >= 2 * length;
      if (nextRow || steps == 1) {
        if (static_cast<std::uint64_t>(minor) <= kLast) {
          image_.fillRow(static_cast<int>(minor), std::min(runStart, major),
                         std::max(runStart, major), color);
        }
        runStart = major + majorStep;
      }
      if (nextRow) {
        remainder -= 2 * length;
        minor += minorStep;
      }
    }
    return;
  }
  // Far-away end points: the minor coordinate at major coordinate m is (m · dMinor + c) / dMajor
  // with c = major1 · minor0 − major0 · minor1. The rounded end points are single-precision
  // values, so both products are exact in double precision, and the result stays accurate to far
  // below a pixel even for end points near the single-precision limit.
  const double c = major1 * minor0 - major0 * minor1;
  for (int m = from; m <= to; ++m) {
    const double minor = (m * dMinor + c) / dMajor;
    plot(m, dMinor >= 0 ? std::floor(minor + 0.5) : std::ceil(minor - 0.5));
  }
}

}  // namespace toolkit
