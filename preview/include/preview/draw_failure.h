#pragma once
// Why a part's data does not draw, for telling the user: the error of its render and, where one
// line alone causes it, which line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "libcore/document_command.h"
#include "libcore/render_error.h"

namespace preview {

struct DrawFailure {
  libcore::RenderError error = libcore::RenderError::None;
  // 1-based number of the first data line that fails on its own; 0 when the failure comes from
  // the part as a whole (too many items, coordinates out of range once placed).
  int line = 0;
  std::size_t at = 0;  // where that line starts in the data
};

// Renders the data at ratio as drawPartPreview does and, when that fails, looks for the line.
DrawFailure findDrawFailure(std::u16string_view data, std::int16_t ratio);

// The parse rule of a document's admission (libcore::DataCheck): why a library holding this data
// could not be read back, the reader drawing every part and stopping at the first that fails.
// Drawn at the largest preview ratio, so that data that passes reads back at every ratio.
libcore::DataFault checkPartData(std::u16string_view data);

}  // namespace preview
