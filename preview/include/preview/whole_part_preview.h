#pragma once
// The 64 × 64 preview of a whole part: every item scaled to fit the picture with a small margin,
// centred, in the colours and marks of the fixed-scale sketch (part_preview.h). A choice of the
// list's view; the sketch stays the default.
#include <string_view>

#include "libcore/preview_drawer.h"
#include "libcore/render_error.h"
#include "toolkit/drawing_buffer.h"

namespace preview {

// Pixels left free at each edge, so that the dots and squares on the rim show whole.
inline constexpr int kWholePartMargin = 3;

// Parses `data` and draws the whole part into `buffer`: the box of its points (land and flash
// centres, line ends) scaled alike in x and y as large as the picture less the margins allows,
// centred, y upwards. A part whose points all coincide sits in the middle. A parse error returns
// before anything is drawn, leaving the buffer as it was; nothing else fails.
libcore::RenderError drawWholePartPreview(std::u16string_view data, toolkit::DrawingBuffer& buffer);

// How the list's tiles show a part.
enum class TileStyle { FixedScale, WholePart };

// The drawer for the part collection that draws tiles in this style. The whole part ignores the
// preview ratio.
libcore::PreviewDrawer tileDrawer(TileStyle style);

}  // namespace preview
