#include "preview_qimage.h"

namespace partshelf {

QImage toQImage(const toolkit::PreviewImage& preview) {
  using toolkit::PaletteColor;
  QImage image(toolkit::kPreviewSize, toolkit::kPreviewSize, QImage::Format_Indexed8);
  // Colour table indices are the palette colours' own numbers.
  image.setColorTable({0xFF000000u | toolkit::rgbOf(PaletteColor::Black),
                       0xFF000000u | toolkit::rgbOf(PaletteColor::Red),
                       0xFF000000u | toolkit::rgbOf(PaletteColor::Green)});
  for (int y = 0; y < toolkit::kPreviewSize; ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < toolkit::kPreviewSize; ++x) {
      line[x] = static_cast<uchar>(preview.pixel(x, y));
    }
  }
  return image;
}

}  // namespace partshelf
