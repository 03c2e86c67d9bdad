#pragma once
// The 64 × 64 preview of one part: a sketch at a fixed scale, its top-left corner at the
// picture's top-left corner, cut off where it leaves the picture.
#include <cstdint>
#include <string_view>

#include "libcore/render_error.h"
#include "toolkit/drawing_buffer.h"

namespace preview {

// Parses `data` and draws the part into `buffer` at `ratio` pixels per unit of the part's
// coordinates: lands as red dots, lines green, flashes as red 3 × 3 squares, later items over
// earlier ones. A parse error returns before anything is drawn, leaving the buffer as it was.
// A coordinate beyond single precision returns Overflow, possibly after a partial drawing.
// Matches libcore::PreviewDrawer.
libcore::RenderError drawPartPreview(std::u16string_view data, std::int16_t ratio,
                                     toolkit::DrawingBuffer& buffer);

}  // namespace preview
