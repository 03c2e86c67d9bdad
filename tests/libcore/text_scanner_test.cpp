#include "libcore/text_scanner.h"

#include <gtest/gtest.h>

#include <string>

namespace libcore {
namespace {

TEST(FieldScanner, WalksADrawingLine) {
  FieldScanner scanner;
  const std::u16string_view line = u"LAND:X=1";
  EXPECT_EQ(scanner.getField(line, u":", 1).text, u"LAND");
  EXPECT_EQ(scanner.position(), 6);
  EXPECT_EQ(scanner.getField(line, u"=", 0).text, u"X");
  const auto value = scanner.getField(line, u",", 0);
  EXPECT_EQ(value.text, u"1");
  EXPECT_EQ(value.error, ScanError::None);
  // At the end of the line the position rests on its last character, not past it.
  EXPECT_EQ(scanner.position(), 8);
  EXPECT_EQ(scanner.getField(line, u",", 0).text, u"1");
  EXPECT_EQ(scanner.getField(line, u",", 0).text, u"1");
}

TEST(FieldScanner, LineEdges) {
  struct Case {
    std::u16string_view line;
    std::u16string_view separator;
    std::u16string_view expected;
    std::int16_t position;
  };
  const Case cases[] = {
      {u"ABC", u":", u"ABC", 3},     // no separator: the whole line
      {u":ABC", u":", u"", 2},       // separator first
      {u"", u":", u"", 1},           // empty line
      {u"A::B", u"::", u"A::B", 4},  // longer separators never match
      {u"A:B", u"", u"A:B", 3},      // nor does an empty one
  };
  for (const Case& c : cases) {
    FieldScanner scanner;
    const auto field = scanner.getField(c.line, c.separator, 1);
    EXPECT_EQ(field.text, c.expected) << std::string(c.line.begin(), c.line.end());
    EXPECT_EQ(field.error, ScanError::None);
    EXPECT_EQ(scanner.position(), c.position) << std::string(c.line.begin(), c.line.end());
  }
  FieldScanner scanner;
  EXPECT_EQ(scanner.getField(u"", u",", 1).text, u"");
  EXPECT_EQ(scanner.getField(u"", u",", 0).text, u"");
  EXPECT_EQ(scanner.position(), 1);
  // A position beyond the line gives "" and stays.
  EXPECT_EQ(scanner.getField(u"ABC", u",", 7).text, u"");
  EXPECT_EQ(scanner.position(), 7);
}

TEST(FieldScanner, FailsWithoutStart) {
  FieldScanner scanner;
  EXPECT_EQ(scanner.getField(u"LAND:X=1", u":", 0).error, ScanError::NotStarted);
  EXPECT_EQ(scanner.getField(u"", u":", 0).error, ScanError::NotStarted);
}

// Positions are 16-bit: the scan may not reach character 32767.
TEST(FieldScanner, OverflowsAtTheSixteenBitLimit) {
  const auto line = [](std::size_t length, std::size_t separatorAt = 0) {
    std::u16string s(length, u'a');
    if (separatorAt > 0) s[separatorAt - 1] = u',';
    return s;
  };
  struct Case {
    std::u16string line;
    std::int16_t start;
    ScanError error;
  };
  const Case cases[] = {
      {line(32768), 1, ScanError::Overflow},         // too long, wherever it starts
      {line(32768, 3), 1, ScanError::Overflow},      //
      {line(32767), 1, ScanError::Overflow},         // runs to the end: reaches 32767
      {line(32767, 32767), 1, ScanError::Overflow},  // the match would move past 32767
      {line(32767, 32766), 1, ScanError::None},
      {line(32767, 100), 1, ScanError::None},
      {line(32766), 1, ScanError::None},
  };
  for (const Case& c : cases) {
    FieldScanner scanner;
    EXPECT_EQ(scanner.getField(c.line, u",", c.start).error, c.error) << c.line.size();
  }

  FieldScanner scanner;
  const std::u16string almostFull = line(32767, 32766);
  EXPECT_EQ(scanner.getField(almostFull, u",", 1).text.size(), 32765u);
  EXPECT_EQ(scanner.position(), 32767);
  EXPECT_EQ(scanner.getField(almostFull, u",", 0).error, ScanError::Overflow);
  const std::u16string full = line(32766);
  EXPECT_EQ(scanner.getField(full, u",", 1).text.size(), 32766u);
  EXPECT_EQ(scanner.position(), 32766);
}

}  // namespace
}  // namespace libcore
