#pragma once
// The drawing buffer the previews are drawn in, shown as it is: 64 × 64 pixels holding the last
// part rendered. Hidden unless the debug menu shows it.
#include <QWidget>

#include "toolkit/drawing_buffer.h"

namespace partshelf {

class PictureBox final : public QWidget {
 public:
  PictureBox(const toolkit::DrawingBuffer& buffer, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const toolkit::DrawingBuffer& buffer_;
};

}  // namespace partshelf
