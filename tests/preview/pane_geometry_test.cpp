/*
 * Tests the preview pane's geometry and the draw-failure lookup. Draw data is parsed into items,
 * and extentOf bounds them with their mark sizes and line widths. A PaneView is fitted to that
 * extent, then zoomed and panned, and maps part units to pane pixels: y flips, and shapeOf scales
 * each item's sizes. gridStep, gridLines and readoutDecimals derive the grid and the coordinate
 * readout from the scale.
 */
#include "preview/pane_geometry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preview/draw_failure.h"

namespace preview {
namespace {

using libcore::RenderError;

// A parse error is recorded as a non-fatal failure, and the items parsed so far are still
// returned.
std::vector<DrawItem> itemsOf(std::u16string_view data) {
  std::vector<DrawItem> items;
  EXPECT_EQ(ParseDrawItems(data, items), RenderError::None);
  return items;
}

TEST(PaneGeometry, ExtentTakesInMarkSizesAndLineWidths) {
  struct Case {
    std::u16string data;
    PartExtent extent;
  };
  // The land spans X 10 ± 2 and Y 20 ± 1, giving (8, 19, 12, 21). The line's half-width of 1 gives
  // x from -1 to 11 and y from -6 to 1; the zero-size flash at x 30 then becomes the right edge.
  const Case cases[] = {
      {u"", {0, 0, 0, 0, true}},
      // A land 4 wide and 2 high at (10, 20); a negative size counts as its size.
      {u"LAND:X=10,Y=20,W=4,H=2", {8, 19, 12, 21, false}},
      {u"FLSH:X=10,Y=20,A=-4,B=-2", {8, 19, 12, 21, false}},
      // A line 2 wide from (0, 0) to (10, -5), and a flash beyond it.
      {u"LINE:X1=0,Y1=0,X2=10,Y2=-5,W=2,L=1\r\nFLSH:X=30,Y=0,A=0,B=0", {-1, -6, 30, 1, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.data.begin(), c.data.end()));
    const PartExtent e = extentOf(itemsOf(c.data));
    EXPECT_EQ(e.empty, c.extent.empty);
    // An empty extent's coordinates carry no meaning, so they are not compared.
    if (e.empty) continue;
    EXPECT_DOUBLE_EQ(e.minX, c.extent.minX);
    EXPECT_DOUBLE_EQ(e.minY, c.extent.minY);
    EXPECT_DOUBLE_EQ(e.maxX, c.extent.maxX);
    EXPECT_DOUBLE_EQ(e.maxY, c.extent.maxY);
  }
}

TEST(PaneGeometry, FitCentresThePartAsLargeAsThePaneAllows) {
  PaneView view;
  // 100 × 50 units in a 224 × 224 pane: 200 pixels of room across, so 2 pixels a unit.
  view.fit({0, 0, 100, 50, false}, 224, 224);
  EXPECT_DOUBLE_EQ(view.scale(), 2);
  const PanePoint topLeft = view.toPane(0, 50);
  const PanePoint bottomRight = view.toPane(100, 0);
  EXPECT_DOUBLE_EQ(topLeft.x, PaneView::kMargin);
  EXPECT_DOUBLE_EQ(bottomRight.x, 224 - PaneView::kMargin);
  // The part is 50 units high, so at 2 pixels a unit it is 100 pixels high. Centred in 224 pixels,
  // it runs from 62 to 162.
  EXPECT_DOUBLE_EQ(topLeft.y, 112 - 50);  // y grows upwards in the part
  EXPECT_DOUBLE_EQ(bottomRight.y, 112 + 50);

  // Nothing to draw: the origin in the middle. A single point: one unit around it.
  view.fit({}, 200, 100);
  EXPECT_DOUBLE_EQ(view.origin().x, 100);
  EXPECT_DOUBLE_EQ(view.origin().y, 50);
  // A single point is fitted as one unit wide: 100 pixels of room make 100 pixels a unit, and the
  // point sits at the pane's centre, 62.
  view.fit({5, 5, 5, 5, false}, 124, 124);
  EXPECT_DOUBLE_EQ(view.scale(), 100);
  EXPECT_DOUBLE_EQ(view.toPane(5, 5).x, 62);
}

TEST(PaneGeometry, ZoomKeepsThePointUnderThePointerAndPanMovesEverything) {
  PaneView view;
  view.fit({0, 0, 100, 100, false}, 224, 224);
  const PanePoint pointer{50, 70};
  const double x = view.partX(pointer.x);
  const double y = view.partY(pointer.y);
  // The scale is multiplied by 3, from 2 to 6, while the part point under the pointer stays at
  // (50, 70).
  view.zoomAt(3, pointer);
  EXPECT_DOUBLE_EQ(view.scale(), 6);
  EXPECT_NEAR(view.toPane(x, y).x, pointer.x, 1e-9);
  EXPECT_NEAR(view.toPane(x, y).y, pointer.y, 1e-9);

  // Panning by (10, -4) moves that point from (50, 70) to (60, 66).
  view.panBy(10, -4);
  EXPECT_NEAR(view.toPane(x, y).x, 60, 1e-9);
  EXPECT_NEAR(view.toPane(x, y).y, 66, 1e-9);

  // However far the wheel turns, the scale stays where drawing is still possible.
  for (int i = 0; i < 200; ++i)
    view.zoomAt(10, pointer);
  EXPECT_DOUBLE_EQ(view.scale(), PaneView::kMaxScale);
}

TEST(PaneGeometry, ShapesAreAtTheirRealSizeButNeverSmallerThanAPixel) {
  PaneView view;
  view.fit({0, 0, 100, 100, false}, 224, 224);  // 2 pixels a unit
  const std::vector<DrawItem> items = itemsOf(
      u"LAND:X=10,Y=10,A=6,B=4\r\nFLSH:X=0,Y=0,A=0,B=0\r\nLINE:X1=0,Y1=0,X2=5,Y2=0,W=3,L=0");
  // A size of 6 × 4 at 2 pixels a unit gives 12 × 8. The flash's zero size is raised to
  // kMinShapePixels, and the line's width 3 and length 5 become 6 and 10 pixels.
  const PaneShape land = view.shapeOf(items[0]);
  EXPECT_EQ(land.kind, DrawItem::kLand);
  EXPECT_DOUBLE_EQ(land.w, 12);
  EXPECT_DOUBLE_EQ(land.h, 8);
  EXPECT_DOUBLE_EQ(land.a.x, view.toPane(10, 10).x);
  const PaneShape flash = view.shapeOf(items[1]);
  EXPECT_DOUBLE_EQ(flash.w, kMinShapePixels);
  EXPECT_DOUBLE_EQ(flash.h, kMinShapePixels);
  const PaneShape line = view.shapeOf(items[2]);
  EXPECT_DOUBLE_EQ(line.w, 6);
  EXPECT_DOUBLE_EQ(line.b.x - line.a.x, 10);
}

TEST(PaneGeometry, GridStepIsTheFinestOneTwoFiveStepThatStaysApart) {
  struct Case {
    double scale;  // pixels a unit
    double step;
  };
  // Each expected step is the smallest 1, 2 or 5 power of ten at least 16 pixels long. At scale
  // 10, a step of 1 gives 10 pixels, which is too close, while 2 gives 20.
  for (const Case c :
       {Case{16, 1}, {10, 2}, {4, 5}, {3, 10}, {0.01, 2000}, {200, 0.1}, {40, 0.5}}) {
    EXPECT_DOUBLE_EQ(gridStep(c.scale, 16), c.step) << "scale " << c.scale;
  }
  // The only multiples of 5 between -3 and 7 are 0 and 5; between 1 and 4 there are none.
  const GridLines lines = gridLines(7, -3, 5);
  EXPECT_DOUBLE_EQ(lines.first, 0);
  EXPECT_EQ(lines.count, 2);  // 0 and 5
  EXPECT_EQ(gridLines(1, 4, 5).count, 0);
}

TEST(PaneGeometry, ReadoutDecimalsTellNeighbouringPixelsApart) {
  const struct {
    double scale;
    int decimals;
  } cases[] = {{1e-6, 0}, {0.5, 0}, {1, 0}, {3, 1}, {10, 1}, {10.5, 2}, {250, 3}, {1e6, 6}};
  for (const auto& c : cases)
    EXPECT_EQ(readoutDecimals(c.scale), c.decimals) << c.scale;
}

TEST(DrawFailure, NamesTheErrorAndTheLineThatCausesIt) {
  std::u16string tooMany;
  // This gives one item more than kDrawItemCapacity.
  for (int i = 0; i <= kDrawItemCapacity; ++i)
    tooMany += u"FLSH:X=1,Y=1,A=1,B=1\r\n";
  struct Case {
    std::u16string data;
    RenderError error;
    int line;
  };
  const Case cases[] = {
      {u"LAND:X=1,Y=1,A=1,B=1\r\nREM\r\n", RenderError::None, 0},
      {u"LAND:X=1,Y=1,A=1,B=1\r\nREM\r\nLINE:X1=a,Y1=0,X2=1,Y2=1,W=1,L=1", RenderError::Conversion,
       3},
      {u"REM\r\nLAND:X=1,Y=1,A=1,B=99999\r\n", RenderError::Overflow, 2},
      {tooMany, RenderError::Capacity, 0},
      // Each point is fine; their distance is not, once placed.
      {u"LAND:X=-3e38,Y=0,A=1,B=1\r\nLAND:X=3e38,Y=0,A=1,B=1", RenderError::Overflow, 0},
  };
  for (const Case& c : cases) {
    const DrawFailure failure = findDrawFailure(c.data, 1);
    EXPECT_EQ(failure.error, c.error);
    EXPECT_EQ(failure.line, c.line);
  }
}

}  // namespace
}  // namespace preview
