/*
 * Turns palette-indexed preview pictures into QImages, and builds the warning picture shown for
 * parts that do not draw.
 */
#include "preview_qimage.h"

#include <QPainter>
#include <QPolygonF>

namespace partshelf {

QImage toQImage(const toolkit::PreviewImage& preview) {
  using toolkit::PaletteColor;
  // Indexed8 keeps one byte per pixel, looked up in the three-entry colour table below, where
  // 0xFF000000 makes each colour opaque.
  QImage image(toolkit::kPreviewSize, toolkit::kPreviewSize, QImage::Format_Indexed8);
  // Colour table indices are the palette colours' own numbers.
  image.setColorTable({0xFF000000u | toolkit::rgbOf(PaletteColor::Black),
                       0xFF000000u | toolkit::rgbOf(PaletteColor::Red),
                       0xFF000000u | toolkit::rgbOf(PaletteColor::Green)});
  for (int y = 0; y < toolkit::kPreviewSize; ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < toolkit::kPreviewSize; ++x) {
      // A pixel's palette number is stored as it is, so it picks its colour straight from the
      // table.
      line[x] = static_cast<uchar>(preview.pixel(x, y));
    }
  }
  return image;
}

QImage undrawableImage() {
  // The static is built on the first call and returned by every later call.
  static const QImage image = [] {
    constexpr int kSize = toolkit::kPreviewSize;
    QImage sign(kSize, kSize, QImage::Format_RGB32);
    sign.fill(QColor(64, 64, 64));
    QPainter p(&sign);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(32, 32, 32), 2));
    p.setBrush(QColor(255, 200, 0));
    p.drawPolygon(QPolygonF(
        {QPointF(kSize / 2.0, 8), QPointF(kSize - 6, kSize - 10), QPointF(6, kSize - 10)}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(32, 32, 32));
    p.drawRect(QRectF(kSize / 2.0 - 3, 22, 6, 20));
    p.drawEllipse(QPointF(kSize / 2.0, 47), 3.5, 3.5);
    return sign;
  }();
  return image;
}

}  // namespace partshelf
