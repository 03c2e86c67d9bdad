/*
 * Paints the drawing buffer's current snapshot at the widget's top left, converted afresh on each
 * paint.
 */
#include "picture_box.h"

#include <QPainter>

#include "preview_qimage.h"

namespace partshelf {

PictureBox::PictureBox(const toolkit::DrawingBuffer& buffer, QWidget* parent)
    : QWidget(parent), buffer_(buffer) {
  setFixedSize(toolkit::kPreviewSize, toolkit::kPreviewSize);
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter(this).drawImage(0, 0, toQImage(buffer_.snapshot()));
}

}  // namespace partshelf
