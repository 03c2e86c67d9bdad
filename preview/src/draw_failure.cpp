#include "preview/draw_failure.h"

#include <vector>

#include "preview/draw_item.h"
#include "preview/part_preview.h"
#include "toolkit/drawing_buffer.h"
#include "toolkit/text_search.h"

namespace preview {
namespace {

// The largest ratio of the preview ratio menu.
constexpr std::int16_t kLargestRatio = 10;

}  // namespace

libcore::DataFault checkPartData(std::u16string_view data) {
  const DrawFailure failure = findDrawFailure(data, kLargestRatio);
  return {failure.error, failure.line};
}

DrawFailure findDrawFailure(std::u16string_view data, std::int16_t ratio) {
  toolkit::DrawingBuffer scratch;
  DrawFailure failure{drawPartPreview(data, ratio, scratch), 0};
  if (failure.error != libcore::RenderError::Conversion &&
      failure.error != libcore::RenderError::Overflow) {
    return failure;
  }
  // Each line parses on its own as it does within the part: the parser starts every line afresh.
  std::vector<DrawItem> items;
  std::size_t from = 0;
  for (int number = 1;; ++number) {
    const std::size_t end = toolkit::findText(data, u"\r\n", from);
    const std::u16string_view line = data.substr(
        from, end == std::u16string_view::npos ? std::u16string_view::npos : end - from);
    if (ParseDrawItems(line, items) != libcore::RenderError::None) {
      failure.line = number;
      failure.at = from;
      return failure;
    }
    if (end == std::u16string_view::npos) return failure;
    from = end + 2;
  }
}

}  // namespace preview
