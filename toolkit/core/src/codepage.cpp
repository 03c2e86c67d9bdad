#include "toolkit/codepage.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "cp932_tables.h"
#include "toolkit/large_pages.h"

namespace toolkit {
namespace {

using cp932::kNoChar;
using cp932::PackedBytes;

bool isHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

bool byCharacterThenCode(const cp932::Encoding& a, const cp932::Encoding& b) {
  return a.character != b.character ? a.character < b.character : a.bytes < b.bytes;
}
bool sameEncoding(const cp932::Encoding& a, const cp932::Encoding& b) {
  return a.character == b.character && a.bytes == b.bytes;
}

// The generated tables laid out for the conversion loops. Every code decodes to its character,
// also the duplicate codes of the NEC and IBM extensions (0x8790 and 0x81E0 are both U+2252);
// a character is written as the one code the code page prefers for it.
struct Tables {
  std::array<char16_t, 256> single;        // character, or the escape of the byte
  std::array<bool, 256> lead{};            // starts at least one decodable pair
  std::array<char16_t, 65536> pair;        // character of lead << 8 | trail, or kNoChar
  std::array<PackedBytes, 65536> encoded;  // bytes of a character; '?' when it has none
  bool asciiAsIs = true;                   // every byte below 0x80 is its own character, and back
  // Every code of the characters that have more than one, sorted.
  std::vector<cp932::Encoding> duplicates;

  Tables() {
    pair.fill(kNoChar);
    encoded.fill('?');
    for (int b = 0x80; b < 0x100; ++b)
      encoded[0xDC00 + b] = static_cast<PackedBytes>(b);
    // Codes in ascending order, each character keeping the first (lowest) code that decodes to it.
    for (int b = 0; b < 256; ++b) {
      const char16_t c = cp932::kSingleBytes[b];
      single[b] = c == kNoChar ? static_cast<char16_t>(0xDC00 + b) : c;
      if (c != kNoChar && encoded[c] == '?') encoded[c] = static_cast<PackedBytes>(b);
    }
    for (int b = 0x81; b < 0x100; ++b) {
      if (!cp932::isLead(b)) continue;
      for (int t = cp932::kFirstTrail; t < cp932::kFirstTrail + cp932::kTrailCount; ++t) {
        const char16_t c = cp932::kPairs[cp932::leadIndex(b)][t - cp932::kFirstTrail];
        if (c == kNoChar) continue;
        lead[b] = true;
        pair[b << 8 | t] = c;
        const auto code = static_cast<PackedBytes>(b << 8 | t);
        if (encoded[c] == '?') {
          encoded[c] = code;
        } else {
          duplicates.push_back({c, encoded[c]});
          duplicates.push_back({c, code});
        }
      }
    }
    std::sort(duplicates.begin(), duplicates.end(), byCharacterThenCode);
    duplicates.erase(std::unique(duplicates.begin(), duplicates.end(), sameEncoding),
                     duplicates.end());
    for (const cp932::Encoding& preferred : cp932::kPreferredCodes)
      encoded[preferred.character] = preferred.bytes;
    for (int c = 0; c < 0x80; ++c)
      asciiAsIs = asciiAsIs && encoded[c] == c && single[c] == c;
  }

  bool joins(unsigned char escapedLead, PackedBytes code) const {
    return pair[escapedLead << 8 | code >> 8] != kNoChar;
  }

  // The code of c to write right after the escape of a lead byte. The preferred code may start
  // with a byte that would pair with the escaped one, which the code c was read from did not:
  // then another code of c is written, so that the text reads back the same.
  PackedBytes codeAfterEscapedLead(unsigned char escapedLead, char16_t c) const {
    const PackedBytes preferred = encoded[c];
    if (preferred <= 0xFF || !joins(escapedLead, preferred)) return preferred;
    const auto [first, last] =
        std::equal_range(duplicates.begin(), duplicates.end(), cp932::Encoding{c, 0},
                         [](const cp932::Encoding& a, const cp932::Encoding& b) {
                           return a.character < b.character;
                         });
    const auto other = std::find_if(
        first, last, [&](const cp932::Encoding& e) { return !joins(escapedLead, e.bytes); });
    return other == last ? preferred : other->bytes;
  }
};

const Tables& tables() {
  static const Tables instance;
  return instance;
}

// Room for this many characters is filled at a time, on the stack, and then appended to the text:
// so the text's own room is never filled with zeros first, and each piece is still in the
// processor's nearest cache when it is copied.
constexpr std::size_t kPieceLength = 2048;

// Decodes bytes from p until they end or out reaches outEnd; returns the first byte not decoded,
// out left after the last character written. Works on raw pointers: it runs over whole library
// files, and stays fast even in unoptimised builds.
const unsigned char* decodeSome(const Tables& t, const unsigned char* p,
                                const unsigned char* const end, char16_t*& out,
                                char16_t* const outEnd) {
  const char16_t* const single = t.single.data();
  const bool* const lead = t.lead.data();
  const char16_t* const pair = t.pair.data();
  while (p < end && out < outEnd) {
    const unsigned b = *p;
#if defined(__SSE2__)
    // Library text is mostly ASCII: sixteen bytes become their characters at once, of which those
    // before the first other byte are kept (the next step starts afresh at that byte).
    if (b < 0x80 && t.asciiAsIs && end - p >= 16 && outEnd - out >= 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      const __m128i zero = _mm_setzero_si128();
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(chunk, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(chunk, zero));
      const auto others = static_cast<unsigned>(_mm_movemask_epi8(chunk));
      const int ascii = others == 0 ? 16 : std::countr_zero(others);
      p += ascii;
      out += ascii;
      continue;
    }
#endif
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
  return p;
}

}  // namespace

std::u16string decodeCp932(std::string_view bytes) {
  const Tables& t = tables();
  std::u16string text;
  text.reserve(bytes.size());  // never more characters than bytes
  preferLargePages(text.data(), text.capacity() * sizeof(char16_t));
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* const end = p + bytes.size();
  char16_t piece[kPieceLength];
  while (p < end) {
    char16_t* out = piece;
    p = decodeSome(t, p, end, out, piece + kPieceLength);
    text.append(piece, static_cast<std::size_t>(out - piece));
  }
  return text;
}

std::string encodeCp932(std::u16string_view text) {
  Cp932Encoder encoder(text.size());
  encoder.append(text);
  return std::string(encoder.bytes());
}

std::size_t firstUnencodable(std::u16string_view text) {
  const PackedBytes* const encoded = tables().encoded.data();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c != u'?' && encoded[c] == '?') return i;  // surrogates other than escapes included
  }
  return std::u16string_view::npos;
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
  unsigned char escapedLead = escapedLead_;  // the lead byte just written as an escape, or 0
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
        escapedLead = 0;
        continue;
      }
    }
#endif
    const char16_t c = *p++;
    if (isHighSurrogate(c) && p < end && isLowSurrogate(*p)) {
      *out++ = '?';  // a character beyond the BMP: one character, one '?'
      ++p;
      escapedLead = 0;
      continue;
    }
    const PackedBytes packed =
        escapedLead != 0 ? t.codeAfterEscapedLead(escapedLead, c) : encoded[c];
    if (packed > 0xFF) *out++ = static_cast<char>(packed >> 8);
    *out++ = static_cast<char>(packed & 0xFF);
    escapedLead = isEscapedByte(c) && isLeadByte(c & 0xFF) ? static_cast<unsigned char>(c) : 0;
  }
  size_ += static_cast<std::size_t>(out - begin);
  escapedLead_ = escapedLead;
}

}  // namespace toolkit
