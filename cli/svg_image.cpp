/*
 * Writes the 64 × 64 preview as SVG text. A black background square comes first, and runsOf then
 * adds one path for the Red runs and one for the Green runs. Each path is made of a unit-high
 * rectangle for every horizontal run of that colour.
 */
#include "svg_image.h"

#include <cstdio>

namespace cli {
namespace {

std::string hexColour(toolkit::PaletteColor colour) {
  char text[8];
  // "#%06x" writes seven characters plus the terminator, which fills text[8] exactly when the
  // value fits in six hex digits.
  std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(toolkit::rgbOf(colour)));
  return text;
}

// The runs of `colour` as one path: a unit-high rectangle for each.
std::string runsOf(const toolkit::PreviewImage& image, toolkit::PaletteColor colour) {
  std::string path;
  for (int y = 0; y < toolkit::kPreviewSize; ++y) {
    for (int x = 0; x < toolkit::kPreviewSize;) {
      if (image.pixel(x, y) != colour) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < toolkit::kPreviewSize && image.pixel(x, y) == colour)
        ++x;
      const std::string width = std::to_string(x - start);
      // A red run at x 3 to 5 of row 2 gives "M3 2h3v1h-3z": move, 3 right, 1 down, 3 back, close.
      path += "M" + std::to_string(start) + " " + std::to_string(y) + "h" + width + "v1h-" + width +
              "z";
    }
  }
  // A colour with no pixels adds no element at all.
  if (path.empty()) return {};
  return "<path fill=\"" + hexColour(colour) + "\" d=\"" + path + "\"/>\n";
}

}  // namespace

std::string encodeSvg(const toolkit::PreviewImage& image) {
  const std::string size = std::to_string(toolkit::kPreviewSize);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" + size +
         "\" viewBox=\"0 0 " + size + " " + size + "\" shape-rendering=\"crispEdges\">\n" +
         "<rect width=\"" + size + "\" height=\"" + size + "\" fill=\"" +
         hexColour(toolkit::PaletteColor::Black) + "\"/>\n" +
         runsOf(image, toolkit::PaletteColor::Red) + runsOf(image, toolkit::PaletteColor::Green) +
         "</svg>\n";
}

}  // namespace cli
