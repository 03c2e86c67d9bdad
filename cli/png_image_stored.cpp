// PNG encoding without Qt (the Windows build): the pixels go uncompressed, in "stored" deflate
// blocks, which every PNG reader takes. A 64 × 64 preview is then 12 kB instead of a few hundred
// bytes, which is all the difference.
#include <array>
#include <cstdint>

#include "png_image.h"

namespace cli {
namespace {

std::uint32_t crc32(std::string_view bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k)
        c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (const char b : bytes)
    c = table[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::uint32_t adler32(std::string_view bytes) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const char byte : bytes) {
    a = (a + static_cast<unsigned char>(byte)) % 65521;
    b = (b + a) % 65521;
  }
  return b << 16 | a;
}

void appendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out += static_cast<char>(value >> shift & 0xFF);
}

void appendChunk(std::string& png, std::string_view type, std::string_view data) {
  appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type).append(data);
  png += typed;
  appendBigEndian(png, crc32(typed));
}

}  // namespace

std::string encodePng(const toolkit::PreviewImage& image) {
  // Rows of RGB pixels, each after filter type 0 (none).
  std::string rows;
  for (int y = 0; y < toolkit::kPreviewSize; ++y) {
    rows += '\0';
    for (int x = 0; x < toolkit::kPreviewSize; ++x) {
      const std::uint32_t rgb = toolkit::rgbOf(image.pixel(x, y));
      rows += static_cast<char>(rgb >> 16 & 0xFF);
      rows += static_cast<char>(rgb >> 8 & 0xFF);
      rows += static_cast<char>(rgb & 0xFF);
    }
  }
  // A zlib stream of stored blocks of at most 65,535 bytes each.
  std::string zlib = "\x78\x01";
  for (std::size_t at = 0; at < rows.size(); at += 65535) {
    const std::size_t length = rows.size() - at < 65535 ? rows.size() - at : 65535;
    zlib += static_cast<char>(at + length == rows.size() ? 1 : 0);
    zlib += static_cast<char>(length & 0xFF);
    zlib += static_cast<char>(length >> 8);
    zlib += static_cast<char>(~length & 0xFF);
    zlib += static_cast<char>(~length >> 8 & 0xFF);
    zlib.append(rows, at, length);
  }
  appendBigEndian(zlib, adler32(rows));

  std::string header;
  appendBigEndian(header, toolkit::kPreviewSize);
  appendBigEndian(header, toolkit::kPreviewSize);
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, filters, no interlace
  std::string png = "\x89PNG\r\n\x1A\n";
  appendChunk(png, "IHDR", header);
  appendChunk(png, "IDAT", zlib);
  appendChunk(png, "IEND", "");
  return png;
}

}  // namespace cli
