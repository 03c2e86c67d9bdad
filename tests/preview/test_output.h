#pragma once
// Readable test failure messages.
#include <string>
#include <string_view>

#include "toolkit/preview_image.h"

namespace preview_test {

// A picture as text: '.' black, 'R' red, 'G' green, one row a line.
inline std::string imageText(const toolkit::PreviewImage& image) {
  std::string text;
  for (int y = 0; y < toolkit::kPreviewSize; ++y) {
    for (int x = 0; x < toolkit::kPreviewSize; ++x)
      text += ".RG"[static_cast<int>(image.pixel(x, y))];
    text += '\n';
  }
  return text;
}

// Text for a message: ASCII kept, anything else as '?', long texts cut.
inline std::string printable(std::u16string_view text) {
  std::string out;
  for (char16_t c : text.substr(0, 80))
    out += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
  return out;
}

}  // namespace preview_test
