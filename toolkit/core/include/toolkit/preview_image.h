#pragma once
// A 64 × 64 preview picture. Previews use only black, red and green, so a pixel takes two bits:
// 1 KiB a picture instead of 16 KiB for full colour, which keeps a 32,767-part library small.
#include <array>
#include <cstdint>

namespace toolkit {

constexpr int kPreviewSize = 64;

enum class PaletteColor : std::uint8_t { Black = 0, Red = 1, Green = 2 };

// 0xRRGGBB of a palette colour.
constexpr std::uint32_t rgbOf(PaletteColor c) {
  switch (c) {
    case PaletteColor::Red:
      return 0xFF0000;
    case PaletteColor::Green:
      return 0x00FF00;
    case PaletteColor::Black:
      break;
  }
  return 0x000000;
}

class PreviewImage {
 public:
  // All black.
  PreviewImage() { bits_.fill(0); }

  // x, y in 0..63. The index is unsigned: dividing it by four is then a plain shift, and every
  // pixel of every preview goes through here.
  PaletteColor pixel(int x, int y) const {
    const unsigned i = indexOf(x, y);
    return static_cast<PaletteColor>((bits_[i / 4] >> ((i % 4) * 2)) & 3);
  }
  void setPixel(int x, int y, PaletteColor c) { setPixelAt(indexOf(x, y), c); }
  // Pixels fromX to toX of row y, all in 0..63, fromX <= toX. Whole bytes of four pixels are set
  // at once: lines and boxes of previews are mostly such runs.
  void fillRow(int y, int fromX, int toX, PaletteColor c) {
    unsigned i = indexOf(fromX, y);
    const unsigned last = indexOf(toX, y);
    for (; i <= last && i % 4 != 0; ++i)
      setPixelAt(i, c);
    for (; i + 3 <= last; i += 4)
      bits_[i / 4] = fourOf(c);
    for (; i <= last; ++i)
      setPixelAt(i, c);
  }
  void fill(PaletteColor c) { bits_.fill(fourOf(c)); }

  bool operator==(const PreviewImage&) const = default;

 private:
  static unsigned indexOf(int x, int y) {
    return static_cast<unsigned>(y) * kPreviewSize + static_cast<unsigned>(x);
  }
  static std::uint8_t fourOf(PaletteColor c) {
    const auto v = static_cast<unsigned>(c);
    return static_cast<std::uint8_t>(v | v << 2 | v << 4 | v << 6);
  }
  void setPixelAt(unsigned i, PaletteColor c) {
    const unsigned shift = (i % 4) * 2;
    bits_[i / 4] = static_cast<std::uint8_t>((bits_[i / 4] & ~(3u << shift)) |
                                             (static_cast<unsigned>(c) << shift));
  }

  std::array<std::uint8_t, kPreviewSize * kPreviewSize / 4> bits_;
};

}  // namespace toolkit
