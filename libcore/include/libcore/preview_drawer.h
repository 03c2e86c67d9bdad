#pragma once
// The preview cache draws previews through this function, which the preview layer provides
// (preview::drawPartPreview). Passing it in keeps the cache free of the parser and the
// renderer, which themselves build on the text scanners here.
#include <cstdint>
#include <functional>
#include <string_view>

#include "libcore/render_error.h"
#include "toolkit/drawing_buffer.h"

namespace libcore {

// Parses `data`, clears `buffer` and draws the part at `ratio`. On a parse error nothing is drawn
// and the buffer is left as it was; on an arithmetic overflow the buffer may hold a partial
// drawing. Returns RenderError::None on success.
using PreviewDrawer = std::function<RenderError(std::u16string_view data, std::int16_t ratio,
                                                toolkit::DrawingBuffer& buffer)>;

}  // namespace libcore
