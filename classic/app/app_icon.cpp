/*
 * Draws the program icon with QPainter on a 64-unit grid scaled to each requested pixel size, and
 * bundles five such renderings into one QIcon so Qt can pick the closest size.
 */
#include "app_icon.h"

#include <QPainter>

QImage classicAppIconImage(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  // After this scale every coordinate below stays on the 64-unit grid; at size 16 one unit is a
  // quarter pixel.
  painter.scale(size / 64.0, size / 64.0);

  // The sheet of the list.
  painter.setPen(QPen(QColor(0x33, 0x4d, 0x66), 2));
  painter.setBrush(QColor(0xf4, 0xf1, 0xe6));
  painter.drawRoundedRect(QRectF(4, 4, 56, 56), 6, 6);
  // Its name lines.
  painter.setPen(QPen(QColor(0x5a, 0x6e, 0x82), 3, Qt::SolidLine, Qt::RoundCap));
  // Five lines, at y 16, 24, 32, 40 and 48.
  for (int y = 16; y <= 48; y += 8)
    painter.drawLine(QPointF(34, y), QPointF(52, y));
  // A chip with four pins a side.
  painter.setPen(QPen(QColor(0xb0, 0x8d, 0x2c), 2, Qt::SolidLine, Qt::FlatCap));
  // Pins at y 20, 28, 36 and 44, running x 9 to 14 and 26 to 31, so each just touches the body
  // drawn below, which spans x 13 to 27.
  for (int y = 20; y <= 44; y += 8) {
    painter.drawLine(QPointF(9, y), QPointF(14, y));
    painter.drawLine(QPointF(26, y), QPointF(31, y));
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x22, 0x22, 0x22));
  painter.drawRoundedRect(QRectF(13, 14, 14, 36), 2, 2);
  painter.setBrush(QColor(0x88, 0x88, 0x88));
  painter.drawEllipse(QPointF(17, 18), 1.6, 1.6);
  return image;
}

QIcon classicAppIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64})
    icon.addPixmap(QPixmap::fromImage(classicAppIconImage(size)));
  return icon;
}
