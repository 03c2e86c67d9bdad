#include "png_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace cli {

std::string encodePng(const toolkit::PreviewImage& image) {
  // Qt's PNG writer is built into Qt GUI and needs no application object.
  QImage picture(toolkit::kPreviewSize, toolkit::kPreviewSize, QImage::Format_RGB32);
  for (int y = 0; y < toolkit::kPreviewSize; ++y) {
    for (int x = 0; x < toolkit::kPreviewSize; ++x)
      picture.setPixel(x, y, 0xFF000000u | toolkit::rgbOf(image.pixel(x, y)));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "PNG")) return {};
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace cli
