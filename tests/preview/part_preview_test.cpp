#include "preview/part_preview.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

#include "libcore/preview_drawer.h"
#include "test_output.h"

namespace preview {
namespace {

using libcore::RenderError;
using preview_test::imageText;
using preview_test::printable;
using toolkit::DrawingBuffer;
using toolkit::PaletteColor;
using toolkit::PreviewImage;

// The renderer plugs into the part collection as its preview drawer.
static_assert(std::is_convertible_v<decltype(&drawPartPreview), libcore::PreviewDrawer>);

// A buffer with something on it, to see whether a render cleared it.
DrawingBuffer scribbled() {
  DrawingBuffer buffer;
  buffer.filledBox(30, 30, 40, 40, PaletteColor::Green);
  return buffer;
}

TEST(DrawPartPreview, WithoutItemsTheImageIsAllBlack) {
  for (std::u16string_view data : {u"", u"COMMENT\r\nTEXT:X=1\r\n"}) {
    DrawingBuffer buffer = scribbled();
    EXPECT_EQ(drawPartPreview(data, 3, buffer), RenderError::None);
    EXPECT_EQ(buffer.snapshot(), PreviewImage());
  }
}

TEST(DrawPartPreview, ParseFailureLeavesTheBufferAsItWas) {
  const std::u16string many = [] {
    std::u16string data;
    for (int i = 0; i <= 10000; ++i)
      data += u"LAND:X=1,Y=1,A=1,B=1\r\n";
    return data;
  }();
  struct Case {
    std::u16string data;
    RenderError error;
  };
  const Case cases[] = {
      {u"LAND:X=1,Y=1,A=1,B=1\r\nLAND", RenderError::Conversion},
      {u"LAND:X=1,Y=1,A=1,B=40000", RenderError::Overflow},
      {many, RenderError::Capacity},
  };
  for (const Case& c : cases) {
    DrawingBuffer buffer = scribbled();
    EXPECT_EQ(drawPartPreview(c.data, 1, buffer), c.error);
    EXPECT_EQ(buffer.snapshot(), scribbled().snapshot());
  }
}

TEST(DrawPartPreview, PlacesTheTopLeftCornerAtTheOrigin) {
  // The expected picture, drawn straight at the pixel coordinates the part should map to.
  using Expected = std::function<void(DrawingBuffer&)>;
  constexpr auto red = PaletteColor::Red;
  constexpr auto green = PaletteColor::Green;
  struct Case {
    std::u16string_view data;
    std::int16_t ratio;
    Expected expected;
  };
  const Case cases[] = {
      // A dot centred on (0, 0): only its lower-right quarter shows.
      {u"LAND:X=5,Y=7,A=1,B=1", 1,
       [](DrawingBuffer& b) {
         b.filledBox(0, 0, 1, 0, red);
         b.filledBox(0, 1, 0, 1, red);
       }},
      {u"LINE:X1=0,Y1=0,X2=10,Y2=5,W=2,L=1", 2,
       [](DrawingBuffer& b) { b.line(0, 10, 20, 0, green); }},
      // Cut off at column 63.
      {u"LINE:X1=0,Y1=0,X2=10,Y2=5,W=2,L=1", 10,
       [](DrawingBuffer& b) { b.line(0, 50, 100, 0, green); }},
      {u"LAND:X=0,Y=0,A=1,B=1\r\nLAND:X=30,Y=20,A=1,B=1", 2,
       [](DrawingBuffer& b) {
         b.filledDot(0, 40, red);
         b.filledDot(60, 0, red);
       }},
      // Wholly beyond x = 50,000: the left edge stays at 50,000.
      {u"LAND:X=50010,Y=3,A=1,B=1", 2, [](DrawingBuffer& b) { b.filledDot(20, 0, red); }},
      // The scale is fixed, not fitted: a part of one unit spans 10 pixels at ratio 10, 1 at 1.
      {u"LINE:X1=2,Y1=2,X2=3,Y2=2.5,W=1,L=1", 10,
       [](DrawingBuffer& b) { b.line(0, 5, 10, 0, green); }},
      {u"LINE:X1=2,Y1=2,X2=3,Y2=2.5,W=1,L=1", 1,
       [](DrawingBuffer& b) { b.line(0, 0.5f, 1, 0, green); }},
      // A flash is a 3 × 3 square; later items cover earlier ones.
      {u"LAND:X=10,Y=10,A=1,B=1\r\nFLSH:X=0,Y=0,A=1,B=1\r\nLINE:X1=0,Y1=1,X2=10,Y2=1,W=1,L=1", 1,
       [](DrawingBuffer& b) {
         b.filledDot(10, 0, red);
         b.filledBox(-1, 9, 1, 11, red);
         b.line(0, 9, 10, 9, green);
       }},
      {u"LINE:X1=0,Y1=1,X2=10,Y2=1,W=1,L=1\r\nFLSH:X=0,Y=0,A=1,B=1", 1,
       [](DrawingBuffer& b) {
         b.line(0, 0, 10, 0, green);
         b.filledBox(-1, 0, 1, 2, red);
       }},
      // Far beyond the picture, still drawn as far as it shows.
      {u"LINE:X1=0,Y1=0,X2=1e30,Y2=0,W=1,L=1", 10,
       [](DrawingBuffer& b) { b.line(0, 0, 63, 0, green); }},
  };
  for (const Case& c : cases) {
    DrawingBuffer buffer = scribbled();
    EXPECT_EQ(drawPartPreview(c.data, c.ratio, buffer), RenderError::None);
    DrawingBuffer expected;
    c.expected(expected);
    EXPECT_EQ(imageText(buffer.snapshot()), imageText(expected.snapshot()))
        << printable(c.data) << " at " << c.ratio;
  }
}

TEST(DrawPartPreview, CoordinatesBeyondSinglePrecisionOverflow) {
  struct Case {
    std::u16string_view data;
    std::int16_t ratio;
    RenderError error;
  };
  const Case cases[] = {
      {u"LAND:X=3e38,Y=0,A=0,B=0\r\nLAND:X=-3e38,Y=0,A=0,B=0", 1, RenderError::Overflow},
      {u"LAND:X=0,Y=3e38,A=0,B=0\r\nFLSH:X=0,Y=-3e38,A=0,B=0", 1, RenderError::Overflow},
      {u"LAND:X=0,Y=0,A=0,B=0\r\nLAND:X=3e38,Y=0,A=0,B=0", 10, RenderError::Overflow},
      {u"LINE:X1=0,Y1=0,X2=0,Y2=3e38,W=0,L=0", 2, RenderError::Overflow},
      {u"LAND:X=0,Y=0,A=0,B=0\r\nLAND:X=3e38,Y=0,A=0,B=0", 1, RenderError::None},
      // Moved to the origin first. (Wholly beyond 50,000, a part is only moved back to 50,000.)
      {u"LAND:X=-3e38,Y=3e38,A=0,B=0", 10, RenderError::None},
      {u"LAND:X=3e38,Y=0,A=0,B=0", 10, RenderError::Overflow},
  };
  for (const Case& c : cases) {
    DrawingBuffer buffer;
    EXPECT_EQ(drawPartPreview(c.data, c.ratio, buffer), c.error)
        << printable(c.data) << " at " << c.ratio;
  }
}

}  // namespace
}  // namespace preview
