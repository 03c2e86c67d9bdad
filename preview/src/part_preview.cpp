#include "preview/part_preview.h"

#include <cmath>
#include <vector>

#include "draw_marks.h"
#include "preview/draw_item.h"

namespace preview {

namespace {

using libcore::RenderError;
// Where the box of a drawing starts before any item widens it. A part that lies wholly beyond
// one of these values keeps its edge at the value: its items all above x = 50,000 are placed as
// if the left edge were at 50,000.
constexpr float kBoxStart = 50000.0f;

struct Box {
  float minX = kBoxStart;
  float minY = kBoxStart;
  float maxX = -kBoxStart;
  float maxY = -kBoxStart;

  void widen(float x, float y) {
    if (x > maxX) maxX = x;
    if (x < minX) minX = x;
    if (y > maxY) maxY = y;
    if (y < minY) minY = y;
  }
};

Box boxOf(const std::vector<DrawItem>& items) {
  Box box;
  for (const DrawItem& item : items) {
    box.widen(item.X1, item.Y1);
    if (item.Kind == DrawItem::kLine) box.widen(item.X2, item.Y2);
  }
  return box;
}

// Moves the drawing so that the box's lower-left corner is the origin. False on overflow.
bool moveToOrigin(std::vector<DrawItem>& items, Box& box) {
  bool finite = true;
  for (DrawItem& item : items) {
    item.X1 -= box.minX;
    item.Y1 -= box.minY;
    item.X2 -= box.minX;
    item.Y2 -= box.minY;
    finite = finite && std::isfinite(item.X1) && std::isfinite(item.Y1) && std::isfinite(item.X2) &&
             std::isfinite(item.Y2);
  }
  box.maxY -= box.minY;
  return finite && std::isfinite(box.maxY);
}

// Draws the items at r pixels a unit, y turned over so that the top of the box is pixel row 0.
// Arithmetic in single precision; false when a pixel coordinate overflows it.
bool drawItems(const std::vector<DrawItem>& items, float maxY, float r,
               toolkit::DrawingBuffer& buffer) {
  return drawMarks(
      items,
      [maxY, r](float x, float y) {
        return BufferPoint{r * x, (maxY - y) * r};
      },
      buffer);
}

}  // namespace

RenderError drawPartPreview(std::u16string_view data, std::int16_t ratio,
                            toolkit::DrawingBuffer& buffer) {
  // Renders come one after another, part after part: one table for all of them saves an
  // allocation for every part.
  thread_local std::vector<DrawItem> items;
  if (const RenderError error = ParseDrawItems(data, items); error != RenderError::None) {
    return error;
  }
  buffer.cls();
  Box box = boxOf(items);
  if (!moveToOrigin(items, box)) return RenderError::Overflow;
  if (!drawItems(items, box.maxY, static_cast<float>(ratio), buffer)) return RenderError::Overflow;
  return RenderError::None;
}

}  // namespace preview
