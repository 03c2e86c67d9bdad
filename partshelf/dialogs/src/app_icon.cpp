#include "partshelf/app_icon.h"

#include <QPainter>
#include <QPixmap>

namespace partshelf {

QImage appIconImage(int size) {
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  // No smoothing: the picture keeps to black, red and green, as the previews do.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.scale(size / 32.0, size / 32.0);
  painter.setPen(QPen(QColor(0x00FF00), 3, Qt::SolidLine, Qt::SquareCap));
  painter.drawLine(QPointF(8, 24), QPointF(24, 8));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xFF0000));
  painter.drawEllipse(QPointF(8, 24), 5, 5);
  painter.drawEllipse(QPointF(24, 8), 5, 5);
  return image;
}

QIcon appIcon() {
  QIcon icon;
  for (const int size : {16, 32, 48, 64, 128})
    icon.addPixmap(QPixmap::fromImage(appIconImage(size)));
  return icon;
}

}  // namespace partshelf
