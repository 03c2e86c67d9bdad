/*
 * Converts between UTF-16 text and UTF-8 bytes in two modes. The plain mode turns ill-formed input
 * into U+FFFD. The system mode decodes each byte of an ill-formed sequence as the lone unit 0xDC00
 * plus that byte, and on encoding writes any unit that isEscapedByte accepts as its low byte.
 * Paths use the system mode except on Windows, where path text is copied one UTF-16 unit at a
 * time.
 */
#include "toolkit/text.h"

#include "toolkit/codepage.h"

namespace toolkit {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

// What becomes of bytes that are not UTF-8, and of lone surrogates.
enum class Invalid {
  Replace,      // U+FFFD: one for each maximal ill-formed subsequence, one for a lone surrogate
  EscapeBytes,  // each byte its escape and back; other lone surrogates U+FFFD
};

bool isHighSurrogate(char16_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char16_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | cp >> 6));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | cp >> 12));
    out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | cp >> 18));
    out.push_back(static_cast<char>(0x80 | (cp >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string encodeUtf8(std::u16string_view text, Invalid invalid) {
  std::string out;
  // Each UTF-16 unit yields at least one byte, so the input size is a lower bound for the output.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    // A valid pair combines into one code point: D83D DE00 gives 0x10000 + (0x3D << 10 | 0x200) =
    // 0x1F600, encoded as four bytes.
    if (isHighSurrogate(c) && i + 1 < text.size() && isLowSurrogate(text[i + 1])) {
      appendUtf8(out, 0x10000 + ((c - 0xD800) << 10 | (text[i + 1] - 0xDC00)));
      ++i;
    } else if (invalid == Invalid::EscapeBytes && isEscapedByte(c)) {
      out.push_back(static_cast<char>(c & 0xFF));
    } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
      appendUtf8(out, kReplacement);
    } else {
      appendUtf8(out, c);
    }
  }
  return out;
}

std::u16string decodeUtf8(std::string_view bytes, Invalid invalid) {
  std::u16string out;
  out.reserve(bytes.size());
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  std::size_t i = 0;
  while (i < bytes.size()) {
    const unsigned char b = byteAt(i);
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    }
    // Length of the sequence and the range of its second byte, which rules out overlong
    // forms, surrogates and code points above U+10FFFF.
    std::size_t length = 0;
    char32_t cp = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 could only start overlong two-byte forms, and F5 to FF or a bare continuation byte
    // leave length at 0, so they count as invalid.
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      cp = b & 0x0F;
      // E0 needs A0 or more to rule out overlong forms, and ED stops at 9F to keep out the
      // surrogates D800 to DFFF. F0 needs 90 or more, and F4 stops at 8F so nothing exceeds
      // 10FFFF.
      if (b == 0xE0) low = 0xA0;
      if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      cp = b & 0x07;
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;
    }
    // The count starts at 1, so an invalid lead byte consumes exactly itself. The loop stops at
    // the first byte out of range, so E2 82 41 yields one U+FFFD for E2 82 and then 'A'.
    std::size_t taken = 1;
    while (length != 0 && taken < length && i + taken < bytes.size()) {
      const unsigned char next = byteAt(i + taken);
      if (next < low || next > high) break;
      cp = cp << 6 | (next & 0x3F);
      // Only the second byte has a narrowed range; every later continuation byte accepts 80 to BF.
      low = 0x80;
      high = 0xBF;
      ++taken;
    }
    if (taken == length) {
      if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
      } else {
        // 0x1F600 minus 0x10000 is 0xF600, which splits into the high unit D800+0x3D = D83D and
        // the low unit DC00+0x200 = DE00.
        out.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
      }
    } else if (invalid == Invalid::Replace) {
      out.push_back(kReplacement);
    } else {
      // Every byte here is at least 0x80, so the escapes fall in DC80 to DCFF.
      for (std::size_t k = 0; k < taken; ++k)
        out.push_back(static_cast<char16_t>(0xDC00 + byteAt(i + k)));
    }
    i += taken;
  }
  return out;
}

}  // namespace

std::string toUtf8(std::u16string_view text) {
  return encodeUtf8(text, Invalid::Replace);
}

std::u16string fromUtf8(std::string_view text) {
  return decodeUtf8(text, Invalid::Replace);
}

std::u16string fromSystemUtf8(std::string_view bytes) {
  return decodeUtf8(bytes, Invalid::EscapeBytes);
}

std::string toSystemUtf8(std::u16string_view text) {
  return encodeUtf8(text, Invalid::EscapeBytes);
}

#if defined(_WIN32)
std::filesystem::path pathFromText(std::u16string_view text) {
  return std::filesystem::path(std::wstring(text.begin(), text.end()));
}

std::u16string textFromPath(const std::filesystem::path& path) {
  return std::u16string(path.native().begin(), path.native().end());
}
#else
std::filesystem::path pathFromText(std::u16string_view text) {
  return std::filesystem::path(toSystemUtf8(text));
}

std::u16string textFromPath(const std::filesystem::path& path) {
  return fromSystemUtf8(path.native());
}
#endif

// to_string produces only ASCII digits and '-', so widening each char is exact: -42 becomes
// u"-42".
std::u16string decimal(long long value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

}  // namespace toolkit
