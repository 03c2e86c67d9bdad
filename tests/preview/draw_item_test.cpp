/*
 * Checks ParseDrawItems, which fills a vector with one DrawItem per LAND, LINE or FLSH line and
 * returns a RenderError. The helpers build expected items and compare them field by field. The
 * cases cover how lines and fields are split, how numbers are spelt, how attributes round to
 * 16-bit integers, and the limits that end a parse. Those limits are 32767 characters per line,
 * 32767 lines and kDrawItemCapacity drawn items, and the first error stops the parse.
 */
#include "preview/draw_item.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "test_output.h"

namespace preview {
namespace {

using libcore::RenderError;
using preview_test::printable;

// The error and the items of one call, kept together so a case can check both.
struct Parsed {
  RenderError error;
  std::vector<DrawItem> items;
};

// A fresh vector on each call, so items left from another case cannot leak in.
Parsed parse(std::u16string_view data) {
  Parsed parsed;
  parsed.error = ParseDrawItems(data, parsed.items);
  return parsed;
}

// Single-point kinds leave X2 and Y2 at zero, matching what the parser stores for them.
DrawItem land(float x, float y, std::int16_t a1, std::int16_t a2) {
  return {x, y, 0, 0, a1, a2, DrawItem::kLand};
}
DrawItem line(float x1, float y1, float x2, float y2, std::int16_t a1, std::int16_t a2) {
  return {x1, y1, x2, y2, a1, a2, DrawItem::kLine};
}
DrawItem flash(float x, float y, std::int16_t a1, std::int16_t a2) {
  return {x, y, 0, 0, a1, a2, DrawItem::kFlash};
}

// The size ASSERT returns only from this helper, keeping the loop from reading past either vector;
// fields are compared exactly, so expected floats must be the exact singles the parser yields.
void expectItems(const std::vector<DrawItem>& actual, const std::vector<DrawItem>& expected,
                 const std::string& context) {
  ASSERT_EQ(actual.size(), expected.size()) << context;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    const DrawItem& a = actual[i];
    const DrawItem& e = expected[i];
    EXPECT_EQ(a.Kind, e.Kind) << context << " item " << i;
    EXPECT_EQ(a.X1, e.X1) << context << " item " << i;
    EXPECT_EQ(a.Y1, e.Y1) << context << " item " << i;
    EXPECT_EQ(a.X2, e.X2) << context << " item " << i;
    EXPECT_EQ(a.Y2, e.Y2) << context << " item " << i;
    EXPECT_EQ(a.Attr1, e.Attr1) << context << " item " << i;
    EXPECT_EQ(a.Attr2, e.Attr2) << context << " item " << i;
  }
}

// Fields are read by position, not by name: "FLSH:a=3,b=4,c=1,d=2" gives 3,4,1,2, and
// "LINE:X=1,Y=2,X=3,Y=4,W=5,L=6" gives two points and two attributes; extra fields are ignored.
TEST(ParseDrawItems, LinesToItems) {
  struct Case {
    std::u16string_view data;
    std::vector<DrawItem> items;
  };
  const Case cases[] = {
      {u"", {}},
      {u"\r\n", {}},
      {u"LAND:X=1.5,Y=-2,A=3,B=4", {land(1.5f, -2, 3, 4)}},
      {u"LINE:X1=0,Y1=0,X2=10,Y2=5,W=2,L=1,EXTRA=9", {line(0, 0, 10, 5, 2, 1)}},
      {u"FLSH:a=3,b=4,c=1,d=2", {flash(3, 4, 1, 2)}},
      // Keywords are exact: no other case, no blanks.
      {u"land:X=1,Y=2,A=3,B=4\r\n LAND:X=1,Y=2,A=3,B=4\r\nLAND :X=1,Y=2,A=3,B=4", {}},
      // Other lines are skipped; the order of the lines is kept; a trailing line counts.
      {u"COMMENT\r\nFLSH:X=1,Y=1,A=0,B=0\r\nTEXT:X=a\r\nLAND:X=2,Y=2,A=0,B=0\r\n\r\n"
       u"LINE:X=1,Y=2,X=3,Y=4,W=5,L=6",
       {flash(1, 1, 0, 0), land(2, 2, 0, 0), line(1, 2, 3, 4, 5, 6)}},
      // Only CR LF ends a line: a lone LF or CR stays inside the keyword.
      {u"FOO\nLAND:X=1,Y=1,A=1,B=1\r\nBAR\rLINE:X=1,Y=1,X=1,Y=1,A=1,B=1", {}},
      // A missing value is read from the line's last character.
      {u"LAND:X=1,Y=2,A=3", {land(1, 2, 3, 3)}},
      {u"LINE:X1=0,Y1=7", {line(0, 7, 7, 7, 7, 7)}},
      // A field without "=" makes the name swallow it up to the next "=".
      {u"LAND:1,X=2,Y=3,A=4,B=5", {land(2, 3, 4, 5)}},
      // Attributes round to the nearest integer, halves to even.
      {u"LAND:X=0,Y=0,A=2.5,B=3.5\r\nFLSH:X=0,Y=0,A=-2.5,B=1e2",
       {land(0, 0, 2, 4), flash(0, 0, -2, 100)}},
      {u"LAND:X=0,Y=0,A=32767,B=-32768\r\nLAND:X=0,Y=0,A=32767.4,B=-32768.5",
       {land(0, 0, 32767, -32768), land(0, 0, 32767, -32768)}},
  };
  // Each case is built in full: no error, then the same items in the same order.
  for (const Case& c : cases) {
    const std::string context = printable(c.data);
    const Parsed parsed = parse(c.data);
    EXPECT_EQ(parsed.error, RenderError::None) << context;
    expectItems(parsed.items, c.items, context);
  }
}

// Each spelling goes into the X field of an otherwise fixed LAND line. Blanks around a number are
// allowed but not inside it. A value too large for a float overflows, and one too small becomes
// zero. "16777217" cannot be held exactly and lands on 16777216.
TEST(ParseDrawItems, NumberSpellings) {
  struct Case {
    std::u16string_view value;
    RenderError error;
    float x = 0;
  };
  const Case cases[] = {
      {u"1.5", RenderError::None, 1.5f},
      {u" \t-2 ", RenderError::None, -2},
      {u"+3", RenderError::None, 3},
      {u"-.5", RenderError::None, -0.5f},
      {u"7.", RenderError::None, 7},
      {u"1e3", RenderError::None, 1000},
      {u"2.5E-1", RenderError::None, 0.25f},
      {u"0.1", RenderError::None, 0.1f},              // the nearest single, not a rounded double
      {u"16777217", RenderError::None, 16777216.0f},  // whole numbers round to nearest too
      {u"12345678901", RenderError::None, 12345678901.0f},
      {u"3.4028235e38", RenderError::None, 3.4028235e38f},
      {u"1e-50", RenderError::None, 0},  // too small: zero
      {u"0e999999999999", RenderError::None, 0},
      {u"1e39", RenderError::Overflow},
      {u"-1e39", RenderError::Overflow},
      {u"0.0001e45", RenderError::Overflow},
      {u"", RenderError::Conversion},
      {u" ", RenderError::Conversion},
      {u".", RenderError::Conversion},
      {u"-", RenderError::Conversion},
      {u"1e", RenderError::Conversion},
      {u"1e+", RenderError::Conversion},
      {u"--1", RenderError::Conversion},
      {u"1 2", RenderError::Conversion},
      {u"inf", RenderError::Conversion},
      {u"nan", RenderError::Conversion},
      {u"0x10", RenderError::Conversion},
      {u"\uFF11", RenderError::Conversion},  // fullwidth digit
      {u"1\u00A0", RenderError::Conversion},
  };
  for (const Case& c : cases) {
    const std::u16string data = u"LAND:X=" + std::u16string(c.value) + u",Y=9,A=1,B=2";
    const std::string context = printable(c.value);
    const Parsed parsed = parse(data);
    EXPECT_EQ(parsed.error, c.error) << context;
    // Items are compared only when no error is expected; on error their content is unspecified
    // here.
    if (c.error == RenderError::None) expectItems(parsed.items, {land(c.x, 9, 1, 2)}, context);
  }
}

// For each mantissa, every placement of one decimal point is tried with three signs. For "25" that
// gives "25", "2.5" and ".25", each bare, with "-" and with "+".
TEST(ParseDrawItems, ShortDecimalsRoundAsTheGeneralConversion) {
  // Short decimals take a quicker road than std::from_chars; they must come out the same, also
  // where the mantissa is too long to be a float.
  const std::string mantissas[] = {"1",         "5",         "25",       "127",      "2540",
                                   "16777215",  "16777216",  "16777217", "16777219", "33554435",
                                   "123456789", "999999999", "000000001"};
  for (const std::string& digits : mantissas) {
    for (std::size_t point = 0; point <= digits.size(); ++point) {
      for (const char* sign : {"", "-", "+"}) {
        std::string text = digits;
        // With point counting digits after the dot, point 0 inserts nothing and point equal to the
        // length gives a leading dot.
        if (point > 0) text.insert(digits.size() - point, ".");
        float expectedX = 0;
        double expectedA = 0;
        // Parsed before the sign is added, because from_chars takes no leading "+"; a minus is
        // then applied by negating.
        std::from_chars(text.data(), text.data() + text.size(), expectedX);
        std::from_chars(text.data(), text.data() + text.size(), expectedA);
        if (sign[0] == '-') {
          expectedX = -expectedX;
          expectedA = -expectedA;
        }
        text.insert(0, sign);
        const std::u16string value(text.begin(), text.end());

        const Parsed x = parse(u"LAND:X=" + value + u",Y=0,A=0,B=0");
        ASSERT_EQ(x.error, RenderError::None) << text;
        EXPECT_EQ(x.items[0].X1, expectedX) << text;

        // nearbyint in the default rounding mode sends halves to even, the rule the attribute
        // fields keep.
        const double rounded = std::nearbyint(expectedA);
        const Parsed a = parse(u"LAND:X=0,Y=0,A=" + value + u",B=0");
        // Outside the 16-bit range after rounding the parse must overflow; for instance "33554435"
        // in A does.
        if (rounded < -32768 || rounded > 32767) {
          EXPECT_EQ(a.error, RenderError::Overflow) << text;
        } else {
          ASSERT_EQ(a.error, RenderError::None) << text;
          EXPECT_EQ(a.items[0].Attr1, rounded) << text;
        }
      }
    }
  }
}

// Covers conversion and overflow errors. "LAND" alone reads its value from its last character "D",
// which is not a number. "32767.5" rounds half to even to 32768, which is out of range.
// "X=a,Y=0,A=1e9" reports the Conversion at X, not the Overflow at A that would come later.
TEST(ParseDrawItems, Failures) {
  struct Case {
    std::u16string data;
    RenderError error;
  };
  const Case cases[] = {
      {u"LAND", RenderError::Conversion},  // keyword alone: the value read is "D"
      {u"LAND:X=1,Y=", RenderError::Conversion},
      {u"LINE:X1=0,Y1=0,X2=1,Y2=1,W=abc,L=1", RenderError::Conversion},
      {u"LAND:X=0,Y=0,A=32768,B=0", RenderError::Overflow},
      {u"LAND:X=0,Y=0,A=0,B=-32769", RenderError::Overflow},
      {u"LAND:X=0,Y=0,A=99999,B=0", RenderError::Overflow},
      {u"LAND:X=0,Y=0,A=-1234567890123,B=0", RenderError::Overflow},
      {u"LAND:X=0,Y=0,A=32767.5,B=0", RenderError::Overflow},  // rounds to 32768
      {u"FLSH:X=0,Y=0,A=1e400,B=0", RenderError::Overflow},
      {u"LAND:X=1e39,Y=0,A=0,B=0", RenderError::Overflow},
      // A line beyond 32767 characters overflows the scan, even one that is not drawn.
      {u"LAND:X=1,Y=1,A=1,B=1\r\nC" + std::u16string(32767, u'x'), RenderError::Overflow},
      {u"LAND:X=1,Y=1,A=1,B=" + std::u16string(32748, u'0'), RenderError::Overflow},
      // The first error ends the parse.
      {u"LAND:X=a,Y=0,A=1e9,B=0", RenderError::Conversion},
  };
  // Only the error is checked; the items a failed parse leaves behind are not relied on.
  for (const Case& c : cases) {
    EXPECT_EQ(parse(c.data).error, c.error) << printable(c.data);
  }
}

// The 19-character prefix plus 32747 zeros is 32766; one zero more, as in the failures, makes
// 32767 and overflows.
TEST(ParseDrawItems, LongestLineAndFieldsStillParse) {
  // 32766 characters: the scan never reaches character 32767.
  const std::u16string data = u"LAND:X=1,Y=1,A=1,B=" + std::u16string(32747, u'0');
  ASSERT_EQ(data.size(), 32766u);
  const Parsed parsed = parse(data);
  EXPECT_EQ(parsed.error, RenderError::None);
  expectItems(parsed.items, {land(1, 1, 1, 0)}, "long line");
}

// kDrawItemCapacity drawn lines plus ignored lines still parse; one more item of any drawn kind
// gives Capacity.
TEST(ParseDrawItems, CapacityOfTenThousandItems) {
  std::u16string full;
  for (int i = 0; i < kDrawItemCapacity; ++i)
    full += u"LAND:X=1,Y=2,A=3,B=4\r\n";
  full += u"COMMENT\r\nTEXT:X=1\r\n";  // ignored lines never count

  const Parsed parsed = parse(full);
  EXPECT_EQ(parsed.error, RenderError::None);
  EXPECT_EQ(parsed.items.size(), static_cast<std::size_t>(kDrawItemCapacity));

  for (std::u16string_view extra :
       {u"LAND:X=1,Y=2,A=3,B=4", u"LINE:X=1,Y=2,X=3,Y=4,A=3,B=4", u"FLSH:X=1,Y=2,A=3,B=4"}) {
    EXPECT_EQ(parse(full + std::u16string(extra)).error, RenderError::Capacity);
  }
}

// One LAND line followed by 32766 line breaks counts as 32767 lines, since the empty text after
// the last break is a line too.
TEST(ParseDrawItems, AtMost32767Lines) {
  std::u16string data = u"LAND:X=1,Y=2,A=3,B=4";
  for (int i = 1; i < 32767; ++i)
    data += u"\r\n";
  EXPECT_EQ(parse(data).error, RenderError::None);  // 32767 lines
  data += u"\r\n";
  EXPECT_EQ(parse(data).error, RenderError::Overflow);  // 32768 lines
}

// The second parse leaves only the flash, so the vector is cleared before filling rather than
// appended to.
TEST(ParseDrawItems, ReusedVectorStartsEmpty) {
  std::vector<DrawItem> items;
  ASSERT_EQ(ParseDrawItems(u"LAND:X=1,Y=2,A=3,B=4\r\nLAND:X=1,Y=2,A=3,B=4", items),
            RenderError::None);
  ASSERT_EQ(ParseDrawItems(u"FLSH:X=5,Y=6,A=7,B=8", items), RenderError::None);
  expectItems(items, {flash(5, 6, 7, 8)}, "second parse");
}

}  // namespace
}  // namespace preview
