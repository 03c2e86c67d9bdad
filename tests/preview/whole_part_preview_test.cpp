#include "preview/whole_part_preview.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "preview/part_preview.h"
#include "test_output.h"

namespace preview {
namespace {

using libcore::RenderError;
using preview_test::imageText;
using preview_test::printable;
using toolkit::DrawingBuffer;
using toolkit::PaletteColor;
using toolkit::PreviewImage;

DrawingBuffer scribbled() {
  DrawingBuffer buffer;
  buffer.filledBox(30, 30, 40, 40, PaletteColor::Green);
  return buffer;
}

TEST(DrawWholePartPreview, FitsTheWholePartCentredWithAMargin) {
  // The expected picture, drawn straight at the pixel coordinates the part should map to. The
  // drawing spans pixels 3 to 60, 57 pixels, along its longer side.
  using Expected = std::function<void(DrawingBuffer&)>;
  constexpr auto red = PaletteColor::Red;
  constexpr auto green = PaletteColor::Green;
  struct Case {
    std::u16string_view data;
    Expected expected;
  };
  const Case cases[] = {
      {u"", [](DrawingBuffer&) {}},
      {u"COMMENT\r\n", [](DrawingBuffer&) {}},
      // Wider than high: 5.7 pixels a unit, centred top to bottom.
      {u"LINE:X1=0,Y1=0,X2=10,Y2=5,W=2,L=1",
       [](DrawingBuffer& b) { b.line(3, 45.75f, 60, 17.25f, green); }},
      // Far wider than the fixed-scale sketch shows at ratio 1, and away from the origin.
      {u"LAND:X=1000,Y=-50,A=1,B=1\r\nFLSH:X=1200,Y=50,A=1,B=1",
       [](DrawingBuffer& b) {
         b.filledDot(3, 45.75f, red);
         b.filledBox(59, 16.25f, 61, 18.25f, red);
       }},
      // Higher than wide: centred left to right.
      {u"LINE:X1=7,Y1=0,X2=7,Y2=100,W=1,L=1",
       [](DrawingBuffer& b) { b.line(31.5f, 60, 31.5f, 3, green); }},
      // Tiny parts grow to the same size.
      {u"LINE:X1=0,Y1=0,X2=0.01,Y2=0.005,W=2,L=1",
       [](DrawingBuffer& b) { b.line(3, 45.75f, 60, 17.25f, green); }},
      // Points that coincide sit in the middle.
      {u"LAND:X=5,Y=7,A=1,B=1\r\nFLSH:X=5,Y=7,A=1,B=1",
       [](DrawingBuffer& b) {
         b.filledDot(31.5f, 31.5f, red);
         b.filledBox(30.5f, 30.5f, 32.5f, 32.5f, red);
       }},
      // Coordinates near the single-precision limit, which the sketch cannot draw.
      {u"LINE:X1=-3e38,Y1=0,X2=3e38,Y2=0,W=1,L=1",
       [](DrawingBuffer& b) { b.line(3, 31.5f, 60, 31.5f, green); }},
  };
  for (const Case& c : cases) {
    DrawingBuffer buffer = scribbled();
    EXPECT_EQ(drawWholePartPreview(c.data, buffer), RenderError::None);
    DrawingBuffer expected;
    c.expected(expected);
    EXPECT_EQ(imageText(buffer.snapshot()), imageText(expected.snapshot())) << printable(c.data);
  }
}

TEST(DrawWholePartPreview, ParseFailureLeavesTheBufferAsItWas) {
  DrawingBuffer buffer = scribbled();
  EXPECT_EQ(drawWholePartPreview(u"LAND:X=1,Y=1,A=1,B=1\r\nLAND", buffer), RenderError::Conversion);
  EXPECT_EQ(buffer.snapshot(), scribbled().snapshot());
}

TEST(TileDrawer, TheSketchDrawsAtTheRatioAndTheWholePartIgnoresIt) {
  const std::u16string_view data = u"LINE:X1=0,Y1=0,X2=100,Y2=30,W=1,L=1";
  const auto draw = [&](TileStyle style, std::int16_t ratio) {
    DrawingBuffer buffer;
    EXPECT_EQ(tileDrawer(style)(data, ratio, buffer), RenderError::None);
    return buffer.snapshot();
  };
  for (const std::int16_t ratio : {1, 4}) {
    DrawingBuffer sketch;
    drawPartPreview(data, ratio, sketch);
    EXPECT_EQ(draw(TileStyle::FixedScale, ratio), sketch.snapshot());
  }
  DrawingBuffer whole;
  drawWholePartPreview(data, whole);
  EXPECT_EQ(draw(TileStyle::WholePart, 1), whole.snapshot());
  EXPECT_EQ(draw(TileStyle::WholePart, 10), whole.snapshot());
  EXPECT_NE(whole.snapshot(), PreviewImage());
}

}  // namespace
}  // namespace preview
