/*
 * Draws a whole part into the preview square: the items are parsed, the buffer cleared, and the
 * box of their points scaled by one factor so its longer side fills the room between the margins
 * and its shorter side is centred, y turned over so the box's highest y is at the top. tileDrawer
 * hands out this drawer or drawPartPreview according to the style.
 */
#include "preview/whole_part_preview.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "draw_marks.h"
#include "preview/draw_item.h"
#include "preview/part_preview.h"

namespace preview {
namespace {

// The box of the points, in double precision: the difference of two single-precision values
// always fits it.
struct Box {
  double minX = std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();

  void widen(double x, double y) {
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
  }
};

// Only line ends and mark centres count; line widths and mark sizes are left out of the box.
Box boxOf(const std::vector<DrawItem>& items) {
  Box box;
  for (const DrawItem& item : items) {
    box.widen(item.X1, item.Y1);
    if (item.Kind == DrawItem::kLine) box.widen(item.X2, item.Y2);
  }
  return box;
}

}  // namespace

libcore::RenderError drawWholePartPreview(std::u16string_view data,
                                          toolkit::DrawingBuffer& buffer) {
  // One table for all renders, as the sketch keeps one.
  thread_local std::vector<DrawItem> items;
  if (const libcore::RenderError error = ParseDrawItems(data, items);
      error != libcore::RenderError::None) {
    return error;
  }
  buffer.cls();
  // Without items the box would stay infinite, so the drawer stops after clearing.
  if (items.empty()) return libcore::RenderError::None;

  // Pixel centres run from 0 to 63; the drawing spans what lies between the margins.
  constexpr double kRoom = toolkit::kPreviewSize - 1 - 2 * kWholePartMargin;
  const Box box = boxOf(items);
  const double width = box.maxX - box.minX;
  const double height = box.maxY - box.minY;
  const double longer = std::max(width, height);
  // When all points lie in one place the scale is 0, which puts every point at the middle of the
  // room.
  const double scale = longer > 0 ? kRoom / longer : 0;
  const double left = kWholePartMargin + (kRoom - width * scale) / 2;
  const double top = kWholePartMargin + (kRoom - height * scale) / 2;
  const auto place = [&](float x, float y) {
    return BufferPoint{static_cast<float>(left + (x - box.minX) * scale),
                       static_cast<float>(top + (box.maxY - y) * scale)};
  };
  drawMarks(items, place, buffer);
  return libcore::RenderError::None;
}

libcore::PreviewDrawer tileDrawer(TileStyle style) {
  if (style == TileStyle::WholePart) {
    // The ratio is dropped so that both drawers share the PreviewDrawer signature.
    return [](std::u16string_view data, std::int16_t, toolkit::DrawingBuffer& buffer) {
      return drawWholePartPreview(data, buffer);
    };
  }
  return drawPartPreview;
}

}  // namespace preview
