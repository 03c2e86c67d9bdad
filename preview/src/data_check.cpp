#include "preview/data_check.h"

#include <vector>

#include "preview/draw_item.h"
#include "preview/part_preview.h"
#include "toolkit/drawing_buffer.h"

namespace preview {
namespace {

using libcore::RenderError;
using Problem = DataFault::Problem;

// The largest ratio of the preview ratio menu.
constexpr std::int16_t kLargestRatio = 10;
// The parser counts at most this many lines, and its field scanner cannot walk a line of this
// many characters.
constexpr std::size_t kLineLimit = 32767;

// The 1-based line `number` without its CR LF, empty when the data has fewer lines: number 2 of
// "a\r\nbc" skips to offset 3 and gives "bc".
std::u16string_view lineAt(std::u16string_view data, std::size_t number) {
  std::size_t from = 0;
  for (std::size_t i = 1; i < number && from != std::u16string_view::npos; ++i) {
    from = data.find(u"\r\n", from);
    if (from != std::u16string_view::npos) from += 2;
  }
  if (from == std::u16string_view::npos) return {};
  return data.substr(from, data.find(u"\r\n", from) - from);
}

Problem problemOf(RenderError error, std::u16string_view data, std::size_t line) {
  switch (error) {
    case RenderError::Conversion:
      return Problem::NotANumber;
    case RenderError::Capacity:
      return Problem::TooManyItems;
    case RenderError::Overflow:
      // Overflow has three sources, told apart in turn: too many lines, a line the scanner cannot
      // walk, otherwise a value out of range.
      if (line > kLineLimit) return Problem::TooManyLines;
      return lineAt(data, line).size() >= kLineLimit ? Problem::LineTooLong
                                                     : Problem::ValueOutOfRange;
    default:
      return Problem::None;
  }
}

}  // namespace

DataFault checkPartData(std::u16string_view data) {
  std::vector<DrawItem> items;
  std::size_t line = 0;
  if (const RenderError error = ParseDrawItems(data, items, &line); error != RenderError::None) {
    return {problemOf(error, data, line), line};
  }
  toolkit::DrawingBuffer buffer;
  if (drawPartPreview(data, kLargestRatio, buffer) != RenderError::None) {
    return {Problem::DrawingTooLarge, 0};
  }
  return {};
}

}  // namespace preview
