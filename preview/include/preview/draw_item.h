#pragma once
// The drawing lines of a part that its preview shows: lands, lines and flashes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "libcore/render_error.h"

namespace preview {

// One parsed drawing line. Coordinates are in the part's own units, y growing upwards.
struct DrawItem {
  static constexpr std::int32_t kLand = 1;
  static constexpr std::int32_t kLine = 2;
  static constexpr std::int32_t kFlash = 3;

  float X1 = 0;  // land, flash: position; line: start point
  float Y1 = 0;
  float X2 = 0;  // line: end point; land, flash: 0
  float Y2 = 0;
  std::int16_t Attr1 = 0;  // the kind's two trailing integer fields, kept but not drawn
  std::int16_t Attr2 = 0;
  std::int32_t Kind = 0;  // kLand, kLine or kFlash
};

// A part holds at most this many lands, lines and flashes.
constexpr int kDrawItemCapacity = 10000;

// Fills `items` (emptied first) with the lands, lines and flashes of a part's data text, in the
// order of their lines; every other line is skipped. Lines end at CR LF only. A line is a
// keyword, ":" and comma-separated name=value fields taken by position:
//   LAND:x,y,attr1,attr2   LINE:x1,y1,x2,y2,attr1,attr2   FLSH:x,y,attr1,attr2
// Fails with Conversion for a value that is not a number; Overflow for an integer outside 16 bits,
// a float beyond single precision, more than 32767 lines, or a line of more than 32767 characters
// (or one whose field scan reaches character 32767); Capacity for item kDrawItemCapacity + 1.
// `items` then holds what was parsed before.
// Passing the same vector to every call reuses its memory.
libcore::RenderError ParseDrawItems(std::u16string_view data, std::vector<DrawItem>& items);

}  // namespace preview
