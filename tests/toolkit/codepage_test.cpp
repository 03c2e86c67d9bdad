#include "toolkit/codepage.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

namespace toolkit {
namespace {

std::u16string escaped(unsigned char byte) {
  return std::u16string(1, char16_t(0xDC00 + byte));
}

TEST(Codepage, DecodesCharactersAndEscapesWhatItWouldNotWrite) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {"ASCII and CR LF", "GROUP:A1\r\n", u"GROUP:A1\r\n"},
      {"halfwidth katakana", "\xD7\xB2\xCC\xDE\xD7\xD8", u"ﾗｲﾌﾞﾗﾘ"},
      {"JIS X 0208", "\x82\xA0\x8A\xBF\x81\x60", u"あ漢\uFF5E"},
      {"NEC row 13", "\x87\x40\x87\x54", u"①Ⅰ"},
      {"IBM extension", "\xFA\x40\xFC\x4B", u"ⅰ\u9ED1"},
      {"user-defined area", "\xF0\x40\xF9\xFC", u"\uE000\uE757"},
      {"lone lead byte at the end", "A\x82", u"A" + escaped(0x82)},
      {"invalid trail byte", "\x82\x20", escaped(0x82) + u" "},
      {"bytes that start nothing", "\x80\xA0\xFD\xFE\xFF",
       escaped(0x80) + escaped(0xA0) + escaped(0xFD) + escaped(0xFE) + escaped(0xFF)},
      {"invalid lead before a pair", "\x85\x82\xA0", escaped(0x85) + u"あ"},
      {"trail byte of one pair leads the next", "\x81\x81\x40", u"＝@"},
      {"NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decodeCp932(c.bytes), c.text);
    EXPECT_EQ(encodeCp932(c.text), c.bytes);
  }
}

// A character with two or three codes decodes from each of them, both bytes taken, and is written
// as the code the code page prefers (as Windows writes it).
TEST(Codepage, DecodesDuplicateCodesToTheirCharacterAndWritesThePreferredCode) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string text;
    std::string written;
  };
  const Case cases[] = {
      {"NEC duplicate of a JIS character", "nm\x87\x90w", u"nm\u2252w", "nm\x81\xE0w"},
      {"NEC-selected IBM duplicate", "\xED\x40@", u"\u7E8A@", "\xFA\x5C@"},
      {"IBM duplicate of a NEC character", "\xFA\x4A", u"\u2160", "\x87\x54"},
      {"third code of a JIS character", "\xEE\xF9\xFA\x54", u"\uFFE2\uFFE2", "\x81\xCA\x81\xCA"},
      {"duplicate after an escaped byte", "\x80\x87\x9A", escaped(0x80) + u"\u2235",
       "\x80\x81\xE6"},
      // 0xEE 0xFA would be a character: the code the text was read from is written instead.
      {"duplicate after an escaped lead byte", "\xEE\xED\x40", escaped(0xEE) + u"\u7E8A",
       "\xEE\xED\x40"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decodeCp932(c.bytes), c.text);
    EXPECT_EQ(encodeCp932(c.text), c.written);
  }
}

TEST(Codepage, EncodesWhatItCannotHoldAsQuestionMarkAndFindsItFirst) {
  constexpr std::size_t kNone = std::u16string_view::npos;
  struct Case {
    const char* what;
    std::u16string text;
    std::string bytes;
    std::size_t firstUnencodable;
  };
  const Case cases[] = {
      {"Latin letter", u"caf\u00E9", "caf?", 3},
      {"micro sign and ohm sign", u"C10\u00B5F \u2126", "C10?F ?", 3},
      {"character beyond the BMP is one character", u"a\U0001F600b", "a?b", 1},
      {"lone high surrogate", u"a\xD800z", "a?z", 1},
      {"low surrogate that is no byte escape", u"\xDC41", "?", 0},
      {"byte escapes", u"\xDC80\xDCFF", "\x80\xFF", kNone},
      {"a question mark of its own", u"R?", "R?", kNone},
      // Characters the code page decodes differently but that Unix JIS tables use in their place.
      {"wave dash", u"\u301C", "\x81\x60", kNone},
      {"minus sign", u"\u2212", "\x81\x7C", kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(encodeCp932(c.text), c.bytes);
    EXPECT_EQ(firstUnencodable(c.text), c.firstUnencodable);
  }
}

// Runs of ASCII are encoded eight characters at a time: a character of another kind anywhere in
// and around such a run, and the same text given to the encoder in pieces, come out as they do
// one character at a time.
TEST(Codepage, EncodesAsciiRunsAndPiecesAsSingleCharacters) {
  const std::u16string others[] = {u"あ",         u"\x7F",   u"\x80", u"\xDC82",
                                   u"\U0001F600", u"\xD800", u"ﾗ",    u"\u00E9"};
  for (const std::u16string& other : others) {
    for (std::size_t at = 0; at <= 20; ++at) {
      const std::u16string before(at, u'a');
      const std::u16string after(20 - at, u'~');
      const std::u16string text = before + other + after;
      const std::string expected = std::string(at, 'a') +
                                   (other.size() == 2 ? "?" : encodeCp932(other)) +
                                   std::string(20 - at, '~');
      ASSERT_EQ(encodeCp932(text), expected) << at;

      Cp932Encoder pieces(1);  // too little room: it has to grow
      pieces.append(before);
      pieces.append(other);
      pieces.append(after);
      ASSERT_EQ(pieces.bytes(), expected) << at;
    }
  }
}

std::u16string widened(const std::string& ascii) {
  return {ascii.begin(), ascii.end()};
}

// Runs of ASCII are decoded sixteen bytes at a time, and long texts a piece at a time: bytes of
// another kind at every place in and around such runs, and across the pieces of a long text,
// decode as they do on their own, in a text too short for either. The ASCII after them never
// starts with a trail byte, so they cannot join it.
TEST(Codepage, DecodesAsciiRunsAndLongTextsAsShortOnes) {
  const std::string others[] = {"\x82\xA0", "\x81\x40", "\xB1",     "\x80",     "\x82",
                                "\x82\x20", "\x7F",     "\xFA\x4A", "\x87\x90", "\xFF\xFF"};
  const std::string ascii = "LINE:X1=0,Y1=-12.7,X2=88.9\r\n";
  for (const std::string& other : others) {
    for (std::size_t at = 0; at <= 40; ++at) {
      const std::string before = (ascii + ascii).substr(0, at);
      const std::string after = std::string(40 - at, '0') + "\r\n";
      ASSERT_EQ(decodeCp932(before + other + after),
                widened(before) + decodeCp932(other) + widened(after))
          << at;
    }
  }
  // Every other kind after runs of every length from 1 to 40, over many pieces.
  std::string bytes;
  std::u16string text;
  for (std::size_t round = 0; bytes.size() < 40000; ++round) {
    const std::string run = (ascii + ascii).substr(0, 1 + round % 40) + ",";
    const std::string& other = others[round % std::size(others)];
    bytes += run + other + "\r\n";
    text += widened(run) + decodeCp932(other) + u"\r\n";
  }
  EXPECT_EQ(decodeCp932(bytes), text);
}

// Every one- and two-byte string survives decoding and encoding, apart from the duplicate codes,
// which come back as the other code of their character; every character the code page holds
// survives encoding and decoding.
TEST(Codepage, RoundTripsEveryCodeAndEveryCharacter) {
  std::set<char16_t> characters;
  int duplicates = 0;
  for (int first = 0; first < 256; ++first) {
    const std::string one(1, static_cast<char>(first));
    ASSERT_EQ(encodeCp932(decodeCp932(one)), one) << first;
    const std::u16string single = decodeCp932(one);
    if (!isEscapedByte(single[0])) characters.insert(single[0]);
    for (int second = 0; second < 256; ++second) {
      const std::string two = one + static_cast<char>(second);
      const std::u16string text = decodeCp932(two);
      const std::string written = encodeCp932(text);
      if (written != two) {
        ASSERT_EQ(text.size(), 1u) << first << " " << second;
        ASSERT_EQ(decodeCp932(written), text) << first << " " << second;
        ++duplicates;
      } else if (text.size() == 1) {
        ASSERT_FALSE(characters.contains(text[0])) << "two preferred codes for one character";
        characters.insert(text[0]);
      }
    }
  }
  // 191 single bytes and 9206 pairs (JIS X 0208, NEC row 13, IBM extensions, user-defined area),
  // and the duplicate codes of the NEC and IBM extensions.
  EXPECT_EQ(characters.size(), 191u + 9206u);
  EXPECT_EQ(duplicates, 398);
  for (const char16_t c : characters) {
    const std::u16string text(1, c);
    ASSERT_EQ(decodeCp932(encodeCp932(text)), text) << int(c);
  }
}

// Random bytes, mostly lead and trail bytes so that broken and shifted pairs are common: the text
// survives writing, and without the lead bytes of duplicate codes the bytes survive too.
TEST(Codepage, RandomBytesRoundTrip) {
  std::mt19937 random(932);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::uniform_int_distribution<int> likelyByte(0x40, 0xFF);
  std::uniform_int_distribution<int> length(0, 40);
  const auto leadsDuplicate = [](char b) {
    const auto u = static_cast<unsigned char>(b);
    return u == 0x87 || u == 0xED || u == 0xEE || (u >= 0xFA && u <= 0xFC);
  };
  for (int round = 0; round < 20000; ++round) {
    std::string bytes(static_cast<std::size_t>(length(random)), '\0');
    for (char& b : bytes)
      b = static_cast<char>(round % 2 ? anyByte(random) : likelyByte(random));
    const std::u16string text = decodeCp932(bytes);
    const std::string written = encodeCp932(text);
    ASSERT_EQ(decodeCp932(written), text);
    ASSERT_EQ(written.size(), bytes.size());
    std::erase_if(bytes, leadsDuplicate);
    ASSERT_EQ(encodeCp932(decodeCp932(bytes)), bytes);
  }
}

}  // namespace
}  // namespace toolkit
