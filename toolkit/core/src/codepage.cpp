#include "toolkit/codepage.h"

#include <iconv.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace toolkit {
namespace {

constexpr char16_t kNoChar = 0xFFFF;  // a noncharacter: no byte sequence decodes to it

bool isHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// One glibc iconv conversion descriptor, closed on destruction.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error("code page 932 conversion (iconv CP932) is not available");
    }
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts all of in into out; false when iconv rejects any of it.
  bool convert(const char* in, std::size_t inSize, char* out, std::size_t outCapacity,
               std::size_t& outSize) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(in);
    char* outPtr = out;
    std::size_t outLeft = outCapacity;
    const std::size_t result = iconv(cd_, &inPtr, &inSize, &outPtr, &outLeft);
    outSize = outCapacity - outLeft;
    return result != static_cast<std::size_t>(-1) && inSize == 0;
  }

 private:
  iconv_t cd_;
};

// Byte sequences packed into 16 bits: a single byte as itself, a pair as lead << 8 | trail
// (lead bytes are 0x81 and above, so the two forms cannot be confused).
using PackedBytes = std::uint16_t;

// The conversion tables, learnt once from glibc's CP932 converter ("SHIFT_JIS" would reject the
// NEC and IBM extension characters).
//
// Each BMP character is encoded with iconv to learn the bytes the code page writes for it. Those
// bytes decode to the character only if iconv decodes them back to it: that excludes the duplicate
// codes, which decode to a character that the code page writes elsewhere, and so leaves exactly
// the sequences that survive decoding and encoding unchanged. Characters that iconv only maps
// one way (such as U+301C WAVE DASH to 0x8160, which decodes as U+FF5E) are still encoded that way,
// so text typed on this system keeps its look instead of turning into '?'.
struct Tables {
  std::array<char16_t, 256> single;        // character, or the escape of the byte
  std::array<bool, 256> lead{};            // starts at least one decodable pair
  std::array<char16_t, 65536> pair;        // character of lead << 8 | trail, or kNoChar
  std::array<PackedBytes, 65536> encoded;  // bytes of a character; '?' when it has none
  bool asciiAsIs = true;                   // every character below 0x80 is its own byte

  Tables() {
    for (int b = 0; b < 256; ++b)
      single[b] = static_cast<char16_t>(0xDC00 + b);
    pair.fill(kNoChar);
    encoded.fill('?');
    for (int b = 0x80; b < 0x100; ++b)
      encoded[0xDC00 + b] = static_cast<PackedBytes>(b);

    Converter toBytes("CP932", "UTF-16LE");
    Converter toText("UTF-16LE", "CP932");
    for (int code = 0; code < 0x10000; ++code) {
      const auto c = static_cast<char16_t>(code);
      if (isHighSurrogate(c) || isLowSurrogate(c) || c == kNoChar) continue;
      const unsigned char units[2] = {static_cast<unsigned char>(code & 0xFF),
                                      static_cast<unsigned char>(code >> 8)};
      unsigned char bytes[4];
      std::size_t byteCount = 0;
      if (!toBytes.convert(reinterpret_cast<const char*>(units), 2, reinterpret_cast<char*>(bytes),
                           sizeof bytes, byteCount) ||
          byteCount < 1 || byteCount > 2) {
        continue;
      }
      encoded[code] =
          byteCount == 1 ? bytes[0] : static_cast<PackedBytes>(bytes[0] << 8 | bytes[1]);

      unsigned char back[4];
      std::size_t backSize = 0;
      if (!toText.convert(reinterpret_cast<const char*>(bytes), byteCount,
                          reinterpret_cast<char*>(back), sizeof back, backSize) ||
          backSize != 2 || (back[0] | back[1] << 8) != code) {
        continue;
      }
      if (byteCount == 1) {
        single[bytes[0]] = c;
      } else {
        lead[bytes[0]] = true;
        pair[bytes[0] << 8 | bytes[1]] = c;
      }
    }
    for (int c = 0; c < 0x80; ++c)
      asciiAsIs = asciiAsIs && encoded[c] == c;
  }
};

const Tables& tables() {
  static const Tables instance;
  return instance;
}

}  // namespace

// Both loops work on raw pointers: they run over whole library files, and stay fast even in
// unoptimised builds.
std::u16string decodeCp932(std::string_view bytes) {
  const Tables& t = tables();
  const char16_t* const single = t.single.data();
  const bool* const lead = t.lead.data();
  const char16_t* const pair = t.pair.data();
  std::u16string text(bytes.size(), u'\0');  // never more characters than bytes
  char16_t* out = text.data();
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* const end = p + bytes.size();
  while (p < end) {
    const unsigned b = *p;
    if (lead[b] && end - p >= 2) {
      const char16_t c = pair[b << 8 | p[1]];
      if (c != kNoChar) {
        *out++ = c;
        p += 2;
        continue;
      }
    }
    // Not the start of a pair: the byte stands alone, and the next byte starts afresh.
    *out++ = single[b];
    ++p;
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

std::string encodeCp932(std::u16string_view text) {
  Cp932Encoder encoder(text.size());
  encoder.append(text);
  return std::string(encoder.bytes());
}

Cp932Encoder::Cp932Encoder(std::size_t expectedLength)
    : buffer_(std::make_unique_for_overwrite<char[]>(2 * expectedLength)),
      capacity_(2 * expectedLength) {}

void Cp932Encoder::append(std::u16string_view text) {
  if (capacity_ - size_ < 2 * text.size()) {  // never more than two bytes a character
    const std::size_t capacity = std::max(2 * capacity_, size_ + 2 * text.size());
    std::unique_ptr<char[]> grown = std::make_unique_for_overwrite<char[]>(capacity);
    std::memcpy(grown.get(), buffer_.get(), size_);
    buffer_ = std::move(grown);
    capacity_ = capacity;
  }
  const Tables& t = tables();
  const PackedBytes* const encoded = t.encoded.data();
  char* const begin = buffer_.get() + size_;
  char* out = begin;
  const char16_t* p = text.data();
  const char16_t* const end = p + text.size();
  while (p < end) {
#if defined(__SSE2__)
    // Library text is mostly ASCII: eight such characters become their eight low bytes at once.
    if (t.asciiAsIs && end - p >= 8) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i high = _mm_and_si128(chunk, _mm_set1_epi16(static_cast<short>(0xFF80)));
      if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) == 0xFFFF) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(chunk, chunk));
        out += 8;
        p += 8;
        continue;
      }
    }
#endif
    const char16_t c = *p++;
    if (isHighSurrogate(c) && p < end && isLowSurrogate(*p)) {
      *out++ = '?';  // a character beyond the BMP: one character, one '?'
      ++p;
      continue;
    }
    const PackedBytes packed = encoded[c];
    if (packed > 0xFF) *out++ = static_cast<char>(packed >> 8);
    *out++ = static_cast<char>(packed & 0xFF);
  }
  size_ += static_cast<std::size_t>(out - begin);
}

}  // namespace toolkit
