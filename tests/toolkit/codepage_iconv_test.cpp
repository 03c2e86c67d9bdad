// The built-in code page tables against glibc's iconv CP932 converter, which they were made from:
// every code decodes, and every character encodes, as iconv converts it.
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>
#include <string>

#include "toolkit/codepage.h"

namespace toolkit {
namespace {

class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() { iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool available() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // All of `in` converted, or nothing when iconv rejects any of it.
  std::optional<std::string> convert(std::string in) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char out[8];
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    if (iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) ||
        inLeft != 0) {
      return std::nullopt;
    }
    return std::string(out, sizeof out - outLeft);
  }

 private:
  iconv_t cd_;
};

std::u16string fromUtf16le(const std::string& units) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < units.size(); i += 2)
    text += static_cast<char16_t>(static_cast<unsigned char>(units[i]) |
                                  static_cast<unsigned char>(units[i + 1]) << 8);
  return text;
}

TEST(CodepageAgainstIconv, EveryCodeDecodesAsIconvDecodesIt) {
  Iconv toText("UTF-16LE", "CP932");
  ASSERT_TRUE(toText.available());
  int codes = 0;
  for (int first = 0; first < 256; ++first) {
    const std::string one(1, static_cast<char>(first));
    if (const auto units = toText.convert(one)) {
      ASSERT_EQ(decodeCp932(one), fromUtf16le(*units)) << first;
      ++codes;
    }
    for (int second = 0; second < 256; ++second) {
      const std::string two = one + static_cast<char>(second);
      const auto units = toText.convert(two);
      if (!units || units->size() != 2) continue;  // not one two-byte code
      ASSERT_EQ(decodeCp932(two), fromUtf16le(*units)) << first << " " << second;
      ++codes;
    }
  }
  EXPECT_EQ(codes, 191 + 9206 + 398);  // single bytes, pairs, duplicate codes
}

TEST(CodepageAgainstIconv, EveryCharacterEncodesAsIconvEncodesIt) {
  Iconv toBytes("CP932", "UTF-16LE");
  ASSERT_TRUE(toBytes.available());
  for (int code = 0; code < 0x10000; ++code) {
    if (code >= 0xD800 && code <= 0xDFFF) continue;  // lone surrogates: escapes or '?'
    const auto bytes =
        toBytes.convert({static_cast<char>(code & 0xFF), static_cast<char>(code >> 8)});
    ASSERT_EQ(encodeCp932(std::u16string(1, static_cast<char16_t>(code))), bytes.value_or("?"))
        << code;
  }
}

}  // namespace
}  // namespace toolkit
