#pragma once
// A part drawn at its real size in a pane of any size: lands as ellipses of their width and
// height, flashes as rectangles of theirs, lines at their width, with a grid in the part's units.
// Only the geometry lives here; a window paints the shapes it gives.
#include <cstdint>
#include <span>
#include <vector>

#include "preview/draw_item.h"

namespace preview {

// A point in pane pixels: x to the right, y downwards.
struct PanePoint {
  double x = 0;
  double y = 0;
};

// The box a part covers, in its own units (y upwards), with the sizes of its marks and the
// widths of its lines. Empty for a part without lands, lines and flashes.
struct PartExtent {
  double minX = 0;
  double minY = 0;
  double maxX = 0;
  double maxY = 0;
  bool empty = true;
};

// The width and height of a land or flash are its two trailing fields (W/H, A/B); a line's width
// is its first one. A negative value counts as its size.
double markWidth(const DrawItem& item);
double markHeight(const DrawItem& item);
double lineWidth(const DrawItem& item);

PartExtent extentOf(std::span<const DrawItem> items);

// One item as the pane shows it. Lands and flashes: centre `a`, size w × h. Lines: from `a` to
// `b`, w wide. Every size is at least kMinShapePixels, so that a mark of size 0 still shows.
struct PaneShape {
  std::int32_t kind = 0;  // DrawItem::kLand, kLine or kFlash
  PanePoint a;
  PanePoint b;
  double w = 0;
  double h = 0;
};
inline constexpr double kMinShapePixels = 1.0;

// How the part's units map to the pane: a scale in pixels per unit and the pane position of the
// part's origin. Zoom and pan change it; fit() starts it afresh.
class PaneView {
 public:
  // Room left around a fitted part, in pixels.
  static constexpr double kMargin = 12;
  // Scales beyond these would lose the drawing to rounding or overflow.
  static constexpr double kMinScale = 1e-6;
  static constexpr double kMaxScale = 1e6;

  // The whole extent, centred, as large as the pane allows. An empty extent shows the origin in
  // the middle at one pixel a unit; a point-sized one a box of one unit around it.
  void fit(const PartExtent& extent, double paneWidth, double paneHeight);
  // Scales by factor, keeping the part point under `anchor` where it is.
  void zoomAt(double factor, PanePoint anchor);
  void panBy(double dx, double dy);

  double scale() const { return scale_; }
  PanePoint origin() const { return {originX_, originY_}; }
  PanePoint toPane(double x, double y) const {
    return {originX_ + x * scale_, originY_ - y * scale_};
  }
  // The part point under a pane point.
  double partX(double paneX) const { return (paneX - originX_) / scale_; }
  double partY(double paneY) const { return (originY_ - paneY) / scale_; }

  PaneShape shapeOf(const DrawItem& item) const;
  // The same view in pixels k times smaller: device pixels of a screen scaled by k.
  PaneView scaledBy(double k) const;

 private:
  double scale_ = 1;
  double originX_ = 0;
  double originY_ = 0;
};

// Grid lines of one axis, in part units: first, first + step, ... count of them.
struct GridLines {
  double first = 0;
  double step = 1;
  int count = 0;
};

// The grid spacing in part units: the smallest of 1, 2, 5 × 10^n whose lines lie at least
// minPixels apart at this scale.
double gridStep(double scale, double minPixels);
// The lines of spacing `step` between part coordinates `from` and `to` (either order).
GridLines gridLines(double from, double to, double step);

// The decimal places a position read off the pane at this scale needs, so that neighbouring
// pixels read differently: none at a pixel a unit or less, at most 6.
int readoutDecimals(double scale);

}  // namespace preview
