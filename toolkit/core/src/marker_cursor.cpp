#include "toolkit/marker_cursor.h"

#include <cstddef>
#include <limits>

#include "toolkit/text_search.h"

namespace toolkit {

std::u16string_view MarkerCursor::readUntil(std::u16string_view marker, std::u16string_view text,
                                            bool toEnd, std::int32_t start) {
  if (start > 0) {
    cursor_ = start;
  } else if (cursor_ < 1) {
    cursor_ = 1;
  }
  // The cursor is 32-bit: a text beyond that (several GiB) is walked only as far as the cursor
  // can point, so every position below stays representable.
  text = text.substr(0, std::numeric_limits<std::int32_t>::max() - 1);
  const auto length = static_cast<std::int32_t>(text.size());
  if (cursor_ > length) return {};

  const auto from = static_cast<std::size_t>(cursor_ - 1);
  const std::size_t found = findText(text, marker, from);
  if (found != std::u16string_view::npos) {
    cursor_ = static_cast<std::int32_t>(found + 1 + marker.size());
    return text.substr(from, found - from);
  }
  if (!toEnd) return {};
  cursor_ = length + 1;
  return text.substr(from);
}

}  // namespace toolkit
