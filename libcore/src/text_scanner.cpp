#include "libcore/text_scanner.h"

#include <cstddef>
#include <limits>

namespace libcore {

namespace {

constexpr std::int16_t kMaxLinePosition = std::numeric_limits<std::int16_t>::max();

}  // namespace

FieldScanner::Field FieldScanner::getField(std::u16string_view line, std::u16string_view separator,
                                           std::int16_t start) {
  if (start > 0) position_ = start;
  if (line.size() > static_cast<std::size_t>(kMaxLinePosition)) return {{}, ScanError::Overflow};
  if (position_ < 1) return {{}, ScanError::NotStarted};
  const auto length = static_cast<std::int16_t>(line.size());
  if (position_ > length) return {};

  const auto from = static_cast<std::size_t>(position_ - 1);
  // Each character is compared with the whole separator, so a separator of any other length than
  // one character never matches and the scan runs to the end of the line.
  const std::size_t found =
      separator.size() == 1 ? line.find(separator.front(), from) : std::u16string_view::npos;
  // The scan index is 16-bit: a scan that reaches the last representable character overflows it,
  // with or without a match there (a match would put the position past 32767).
  if (found == std::u16string_view::npos) {
    if (length == kMaxLinePosition) return {{}, ScanError::Overflow};
    position_ = length;
    return {line.substr(from), ScanError::None};
  }
  if (found + 1 == static_cast<std::size_t>(kMaxLinePosition)) return {{}, ScanError::Overflow};
  position_ = static_cast<std::int16_t>(found + 2);
  return {line.substr(from, found - from), ScanError::None};
}

}  // namespace libcore
