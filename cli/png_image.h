#pragma once
// Preview pictures as PNG files.
#include <string>

#include "toolkit/preview_image.h"

namespace cli {

// The PNG encoding of a 64 × 64 preview, in its three colours. Empty if encoding fails.
std::string encodePng(const toolkit::PreviewImage& image);

}  // namespace cli
