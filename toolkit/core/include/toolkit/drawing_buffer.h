#pragma once
// The hidden 64 × 64 picture box the preview renderer draws into. It keeps what was drawn until
// the next clear, so snapshot() always shows everything since the last cls(). Coordinates are
// pixels from the top-left corner, x to the right, y downwards; whatever falls outside the
// 64 × 64 pixels is clipped. Any float coordinate is accepted, however far outside.
#include "toolkit/preview_image.h"

namespace toolkit {

class DrawingBuffer {
 public:
  // Fills the whole buffer with black.
  void cls();

  // A filled dot of radius 1 centred on (cx, cy): the centre pixel and its four neighbours.
  void filledDot(float cx, float cy, PaletteColor color);

  // A filled box with corners (x1, y1) and (x2, y2), both included, corners rounded to pixels.
  void filledBox(float x1, float y1, float x2, float y2, PaletteColor color);

  // A 1-pixel line between the two points (rounded to pixels), both ends included: Bresenham,
  // one pixel per step along the longer axis, a tie going away from the first point.
  void line(float x1, float y1, float x2, float y2, PaletteColor color);

  const PreviewImage& snapshot() const { return image_; }

  bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }

 private:
  PreviewImage image_;
  bool visible_ = false;
};

}  // namespace toolkit
