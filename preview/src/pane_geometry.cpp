/*
 * Measures a drawing in part units and keeps, in PaneView, the scale and origin that put it in a
 * pane. fit and zoomAt set the origin so a part point (x, y) lands at originX_ + x·scale_,
 * originY_ − y·scale_, y running up in the part and down in the pane. extentOf feeds fit; zoomAt,
 * panBy and scaledBy then move the view, and shapeOf draws items through it.
 */
#include "preview/pane_geometry.h"

#include <algorithm>
#include <cmath>

namespace preview {
namespace {

// An empty extent takes the first box whole, so its own starting values never enter the min and
// max.
void widen(PartExtent& e, double minX, double minY, double maxX, double maxY) {
  if (e.empty) {
    e = {minX, minY, maxX, maxY, false};
    return;
  }
  e.minX = std::min(e.minX, minX);
  e.minY = std::min(e.minY, minY);
  e.maxX = std::max(e.maxX, maxX);
  e.maxY = std::max(e.maxY, maxY);
}

}  // namespace

double markWidth(const DrawItem& item) {
  return std::abs(static_cast<double>(item.Attr1));
}

double markHeight(const DrawItem& item) {
  return std::abs(static_cast<double>(item.Attr2));
}

double lineWidth(const DrawItem& item) {
  return std::abs(static_cast<double>(item.Attr1));
}

PartExtent extentOf(std::span<const DrawItem> items) {
  PartExtent e;
  for (const DrawItem& item : items) {
    // A line is padded by half its width on every side; a mark is a box of its width and height
    // centred on its first point.
    if (item.Kind == DrawItem::kLine) {
      const double half = lineWidth(item) / 2;
      widen(e, std::min(item.X1, item.X2) - half, std::min(item.Y1, item.Y2) - half,
            std::max(item.X1, item.X2) + half, std::max(item.Y1, item.Y2) + half);
    } else {
      const double halfW = markWidth(item) / 2;
      const double halfH = markHeight(item) / 2;
      widen(e, item.X1 - halfW, item.Y1 - halfH, item.X1 + halfW, item.Y1 + halfH);
    }
  }
  return e;
}

void PaneView::fit(const PartExtent& extent, double paneWidth, double paneHeight) {
  if (extent.empty) {
    scale_ = 1;
    originX_ = paneWidth / 2;
    originY_ = paneHeight / 2;
    return;
  }
  double width = extent.maxX - extent.minX;
  double height = extent.maxY - extent.minY;
  double centreX = (extent.minX + extent.maxX) / 2;
  double centreY = (extent.minY + extent.maxY) / 2;
  // A one-point drawing gets a 1×1 span so the division below has a divisor; an axis with zero
  // span on its own sets no limit and gives kMaxScale.
  if (width <= 0 && height <= 0) width = height = 1;
  const double roomX = std::max(paneWidth - 2 * kMargin, 1.0);
  const double roomY = std::max(paneHeight - 2 * kMargin, 1.0);
  // Example: a span of 10 × 4 in rooms of 180 × 80 pixels gives min(18, 20) = 18.
  double scale =
      std::min(width > 0 ? roomX / width : kMaxScale, height > 0 ? roomY / height : kMaxScale);
  scale_ = std::clamp(scale, kMinScale, kMaxScale);
  originX_ = paneWidth / 2 - centreX * scale_;
  originY_ = paneHeight / 2 + centreY * scale_;
}

void PaneView::zoomAt(double factor, PanePoint anchor) {
  // The part point under the anchor is read before scale_ changes, so the new origin can put that
  // same point back under the anchor.
  const double x = partX(anchor.x);
  const double y = partY(anchor.y);
  scale_ = std::clamp(scale_ * factor, kMinScale, kMaxScale);
  originX_ = anchor.x - x * scale_;
  originY_ = anchor.y + y * scale_;
}

void PaneView::panBy(double dx, double dy) {
  originX_ += dx;
  originY_ += dy;
}

PaneShape PaneView::shapeOf(const DrawItem& item) const {
  PaneShape shape;
  shape.kind = item.Kind;
  shape.a = toPane(item.X1, item.Y1);
  if (item.Kind == DrawItem::kLine) {
    shape.b = toPane(item.X2, item.Y2);
    shape.w = std::max(lineWidth(item) * scale_, kMinShapePixels);
  } else {
    shape.b = shape.a;
    shape.w = std::max(markWidth(item) * scale_, kMinShapePixels);
    shape.h = std::max(markHeight(item) * scale_, kMinShapePixels);
  }
  return shape;
}

PaneView PaneView::scaledBy(double k) const {
  PaneView scaled = *this;
  // Multiplying scale and origin by k multiplies every pane coordinate by k; no clamp to
  // kMinScale..kMaxScale applies here.
  scaled.scale_ *= k;
  scaled.originX_ *= k;
  scaled.originY_ *= k;
  return scaled;
}

double gridStep(double scale, double minPixels) {
  // Starts at the power of ten just below minPixels / scale and returns the first 1, 2 or 5 times
  // a power of ten spanning at least minPixels: for scale 3 and 20 pixels, 1, 2 and 5 fall short
  // and 10 is chosen.
  double step = std::pow(10.0, std::floor(std::log10(minPixels / scale)));
  for (;;) {
    for (const double m : {1.0, 2.0, 5.0}) {
      if (m * step * scale >= minPixels) return m * step;
    }
    step *= 10;
  }
}

GridLines gridLines(double from, double to, double step) {
  if (from > to) std::swap(from, to);
  // Lines sit on whole multiples of step inside the range: 2.5 to 11 in steps of 5 gives first 5
  // and count 2; a range holding no multiple gives count 0.
  const double first = std::ceil(from / step);
  const double last = std::floor(to / step);
  GridLines lines;
  lines.step = step;
  lines.first = first * step;
  lines.count = last >= first ? static_cast<int>(last - first) + 1 : 0;
  return lines;
}

// Example: scale 20 gives ceil(1.30) = 2 places, scale 10 gives 1 and any scale up to 1 gives 0;
// the 1e-9 keeps a logarithm a hair above a whole number from adding a place.
int readoutDecimals(double scale) {
  // A pixel is 1 / scale units wide; a whole power of ten needs one place less than it looks.
  const double places = std::ceil(std::log10(scale) - 1e-9);
  return static_cast<int>(std::clamp(places, 0.0, 6.0));
}

}  // namespace preview
