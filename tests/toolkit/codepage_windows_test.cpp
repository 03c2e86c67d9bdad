// The built-in code page tables against Windows' own code page 932: every code decodes as
// MultiByteToWideChar decodes it, and every character of the code page is written as
// WideCharToMultiByte writes it.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "toolkit/codepage.h"

namespace toolkit {
namespace {

constexpr UINT kCodePage = 932;

// The characters of bytes, or nothing when the code page holds no such sequence.
std::u16string systemDecoded(const std::string& bytes) {
  wchar_t text[4];
  const int n = ::MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(),
                                      static_cast<int>(bytes.size()), text, 4);
  return n <= 0 ? std::u16string() : std::u16string(text, text + n);
}

// The bytes of a character, or nothing when the code page has none of its own for it.
std::string systemEncoded(char16_t c) {
  const wchar_t text[1] = {static_cast<wchar_t>(c)};
  char bytes[4];
  BOOL defaulted = FALSE;
  const int n = ::WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, text, 1, bytes, 4, nullptr,
                                      &defaulted);
  return n <= 0 || defaulted ? std::string() : std::string(bytes, static_cast<std::size_t>(n));
}

// Single bytes that iconv rejects but Windows may read (0x80 as U+0080, the others as private-use
// characters): they stay undecodable bytes here, and so survive unchanged all the same.
bool isByteOnlyWindowsReads(int b) {
  return b == 0x80 || b == 0xA0 || b >= 0xFD;
}

TEST(CodepageAgainstWindows, EveryCodeDecodesAndEveryCharacterEncodesAsWindowsDoes) {
  int codes = 0;
  for (int first = 0; first < 256; ++first) {
    const std::string one(1, static_cast<char>(first));
    if (isByteOnlyWindowsReads(first)) {
      ASSERT_TRUE(isEscapedByte(decodeCp932(one)[0])) << first;
    } else if (const std::u16string c = systemDecoded(one); c.size() == 1) {
      ASSERT_EQ(decodeCp932(one), c) << first;
      ASSERT_EQ(encodeCp932(c), systemEncoded(c[0])) << first;
      ++codes;
    }
    if (!isLeadByte(static_cast<unsigned char>(first))) continue;
    for (int second = 0; second < 256; ++second) {
      const std::string two = one + static_cast<char>(second);
      const std::u16string c = systemDecoded(two);
      if (c.size() != 1) continue;  // not one two-byte code
      ASSERT_EQ(decodeCp932(two), c) << first << " " << second;
      ASSERT_EQ(encodeCp932(c), systemEncoded(c[0])) << first << " " << second;
      ++codes;
    }
  }
  EXPECT_EQ(codes, 191 + 9206 + 398);  // single bytes, pairs, duplicate codes
}

}  // namespace
}  // namespace toolkit
