/*
 * Checks the text conversions. Well-formed UTF-16 and UTF-8 convert both ways, lone surrogates and
 * broken UTF-8 become U+FFFD, and undecodable path bytes travel as U+DC00 + byte escapes so that
 * pathFromText restores the same path. Decimal formatting is checked too.
 */
#include "toolkit/text.h"

#include <gtest/gtest.h>

#include <climits>

namespace toolkit {
namespace {

TEST(Text, ConvertsWellFormedTextBothWays) {
  struct Case {
    std::u16string text;
    std::string utf8;
  };
  // Each pair must convert exactly both ways, covering two-, three- and four-byte UTF-8 and a
  // surrogate pair (U+1F600).
  const Case cases[] = {
      {u"", ""},
      {u"GROUP:A\r\n", "GROUP:A\r\n"},
      {u"\u00E9", "\xC3\xA9"},
      {u"ﾗｲﾌﾞﾗﾘ部品",
       "\xEF\xBE\x97\xEF\xBD\xB2\xEF\xBE\x8C\xEF\xBE\x9E\xEF\xBE\x97\xEF\xBE\x98"
       "\xE9\x83\xA8\xE5\x93\x81"},
      {u"\uFFFF", "\xEF\xBF\xBF"},
      {u"a\U0001F600b",
       "a\xF0\x9F\x98\x80"
       "b"},
      {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toUtf8(c.text), c.utf8);
    EXPECT_EQ(fromUtf8(c.utf8), c.text);
  }
}

TEST(Text, LoneSurrogatesBecomeReplacementCharacters) {
  EXPECT_EQ(toUtf8(u"a\xD800"), "a\xEF\xBF\xBD");
  EXPECT_EQ(toUtf8(u"\xDC81z"), "\xEF\xBF\xBDz");                  // an escaped byte
  EXPECT_EQ(toUtf8(u"\xDC00\xD800"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // a pair the wrong way round
}

TEST(Text, MalformedUtf8BecomesOneReplacementPerBrokenSequence) {
  struct Case {
    const char* what;
    std::string utf8;
    std::u16string text;
  };
  // A truncated sequence whose bytes could still be valid gives one replacement. A byte that
  // cannot follow its lead (0x80 after 0xE0, 0xA0 after 0xED, 0x90 after 0xF4), or a lead never
  // valid (0xC0), breaks the sequence there, so each byte is replaced alone: "\xE0\x80\xAF" gives
  // three.
  const Case cases[] = {
      {"byte that starts nothing",
       "a\xFF"
       "b",
       u"a\uFFFDb"},
      {"stray continuation byte", "\x80", u"\uFFFD"},
      {"truncated at the end", "a\xE3\x81", u"a\uFFFD"},
      {"truncated before ASCII",
       "\xF0\x9F\x98"
       "A",
       u"\uFFFDA"},
      {"overlong", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(fromUtf8(c.utf8), c.text);
  }
}

TEST(Text, PathsSurviveTheTripThroughText) {
  const std::u16string name = u"/tmp/ライブラリ/部品 1.lib";
  EXPECT_EQ(pathFromText(name), std::filesystem::path(u8"/tmp/ライブラリ/部品 1.lib"));
  EXPECT_EQ(textFromPath(pathFromText(name)), name);

#if defined(_WIN32)
  // A Windows file name may hold lone surrogates.
  const std::filesystem::path foreign(L"/tmp/\xDCD7.lib\xD800");
  const std::u16string text = textFromPath(foreign);
  EXPECT_EQ(text, u"/tmp/\xDCD7.lib\xD800");
#else
  // A Shift_JIS file name ("ﾗ.lib" and a broken UTF-8 sequence) is not UTF-8.
  const std::filesystem::path foreign("/tmp/\xD7.lib\xE3\x81");
  const std::u16string text = textFromPath(foreign);
  // Each undecodable byte, both bytes of the truncated sequence included, becomes U+DC00 + byte.
  EXPECT_EQ(text, u"/tmp/\xDCD7.lib\xDCE3\xDC81");
#endif
  // The escapes turn back into the same bytes or units, so the path is restored exactly.
  EXPECT_EQ(pathFromText(text), foreign);
}

TEST(Text, Decimal) {
  EXPECT_EQ(decimal(0), u"0");
  EXPECT_EQ(decimal(32767), u"32767");
  EXPECT_EQ(decimal(-7), u"-7");
  // LLONG_MIN, whose magnitude does not fit in long long, is written in full.
  EXPECT_EQ(decimal(LLONG_MIN), u"-9223372036854775808");
}

}  // namespace
}  // namespace toolkit
