// Any part data parses and renders without a fault, as the sketch and whole; the first byte picks
// the preview ratio. A parse error leaves the drawing buffer as it was; a whole part that parses
// always draws.
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "preview/draw_item.h"
#include "preview/part_preview.h"
#include "preview/whole_part_preview.h"
#include "toolkit/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const auto ratio = static_cast<std::int16_t>(1 + data[0] % 10);
  const std::u16string text = toolkit::decodeCp932(fuzz::bytesOf(data + 1, size - 1));

  std::vector<preview::DrawItem> items;
  const libcore::RenderError parsed = preview::ParseDrawItems(text, items);
  fuzz::check(items.size() <= static_cast<std::size_t>(preview::kDrawItemCapacity),
              "no more items than the capacity");
  for (const preview::DrawItem& item : items) {
    fuzz::check(item.Kind >= preview::DrawItem::kLand && item.Kind <= preview::DrawItem::kFlash,
                "every item is a land, a line or a flash");
  }

  toolkit::DrawingBuffer buffer;
  const toolkit::PreviewImage blank = buffer.snapshot();
  const libcore::RenderError drawn = preview::drawPartPreview(text, ratio, buffer);
  if (parsed != libcore::RenderError::None) {
    fuzz::check(drawn == parsed, "the render fails as the parse does");
    fuzz::check(buffer.snapshot() == blank, "a parse error draws nothing");
  }
  toolkit::DrawingBuffer whole;
  fuzz::check(preview::drawWholePartPreview(text, whole) == parsed,
              "the whole part fails only as the parse does");
  return 0;
}
