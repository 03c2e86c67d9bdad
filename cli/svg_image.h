#pragma once
// Preview pictures as SVG files, for documents that scale them.
#include <string>

#include "toolkit/preview_image.h"

namespace cli {

// The 64 × 64 preview as SVG: a black square and, for each coloured run of pixels in a row, a
// unit-high rectangle, so it shows exactly the pixels of the PNG at any size.
std::string encodeSvg(const toolkit::PreviewImage& image);

}  // namespace cli
