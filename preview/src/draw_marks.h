#pragma once
// How a preview shows each item, whatever the scale it is drawn at: a land as a small red dot, a
// line as a green 1-pixel line, a flash as a red 3 × 3 square, later items over earlier ones.
#include <cmath>
#include <span>

#include "preview/draw_item.h"
#include "toolkit/drawing_buffer.h"

namespace preview {

// A point of a part placed in the buffer, in pixels.
struct BufferPoint {
  float x = 0;
  float y = 0;
};

// Draws the items in table order at the buffer points `place(x, y)` gives for their coordinates.
// False, possibly after a partial drawing, when a point is not finite.
template <typename Place>
bool drawMarks(std::span<const DrawItem> items, Place place, toolkit::DrawingBuffer& buffer) {
  using toolkit::PaletteColor;
  for (const DrawItem& item : items) {
    const BufferPoint a = place(item.X1, item.Y1);
    if (!std::isfinite(a.x) || !std::isfinite(a.y)) return false;
    switch (item.Kind) {
      case DrawItem::kLand:
        buffer.filledDot(a.x, a.y, PaletteColor::Red);
        break;
      case DrawItem::kLine: {
        const BufferPoint b = place(item.X2, item.Y2);
        if (!std::isfinite(b.x) || !std::isfinite(b.y)) return false;
        buffer.line(a.x, a.y, b.x, b.y, PaletteColor::Green);
        break;
      }
      case DrawItem::kFlash:
        buffer.filledBox(a.x - 1, a.y - 1, a.x + 1, a.y + 1, PaletteColor::Red);
        break;
    }
  }
  return true;
}

}  // namespace preview
