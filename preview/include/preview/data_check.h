#pragma once
// Whether a part's data can be read back from a library. The reader draws every part as it reads
// it and stops at the first one that cannot be drawn, so data that fails here must not be stored.
#include <cstddef>
#include <string_view>

namespace preview {

struct DataFault {
  enum class Problem {
    None,
    NotANumber,       // a field value is not a number
    ValueOutOfRange,  // an integer beyond 16 bits or a number beyond single precision
    LineTooLong,      // a line the field scanner cannot walk
    TooManyLines,     // more lines than the parser counts
    TooManyItems,     // more lands, lines and flashes than a part may hold
    DrawingTooLarge,  // the drawing's coordinates overflow when scaled for the preview
  };
  Problem problem = Problem::None;
  // The 1-based line the problem is on; 0 when it lies in the drawing as a whole.
  std::size_t line = 0;
};

// Parses and draws `data` as reading a library does, at the largest preview ratio, so that data
// that passes here reads back at every ratio.
DataFault checkPartData(std::u16string_view data);

}  // namespace preview
