#include "png_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace cli {

std::string encodePng(const toolkit::PreviewImage& image) {
  // Qt's PNG writer is built into Qt GUI and needs no application object. The picture is written
  // with a palette of the preview's colours: one byte a pixel, indexed by the palette colour.
  QImage picture(toolkit::kPreviewSize, toolkit::kPreviewSize, QImage::Format_Indexed8);
  picture.setColorTable({0xFF000000u | toolkit::rgbOf(toolkit::PaletteColor::Black),
                         0xFF000000u | toolkit::rgbOf(toolkit::PaletteColor::Red),
                         0xFF000000u | toolkit::rgbOf(toolkit::PaletteColor::Green)});
  for (int y = 0; y < toolkit::kPreviewSize; ++y) {
    uchar* row = picture.scanLine(y);
    for (int x = 0; x < toolkit::kPreviewSize; ++x)
      row[x] = static_cast<uchar>(image.pixel(x, y));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // Qt turns a quality of 80 into zlib's fastest compression level: on pictures this small the
  // stronger levels save a few dozen bytes and cost more than the writing of the file.
  constexpr int kFastestCompression = 80;
  if (!picture.save(&buffer, "PNG", kFastestCompression)) return {};
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace cli
