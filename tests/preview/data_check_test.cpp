#include "preview/data_check.h"

#include <gtest/gtest.h>

#include <string>

namespace preview {
namespace {

using Problem = DataFault::Problem;

// Joins the line times over with no separator; zero times gives an empty string.
std::u16string repeated(std::u16string_view line, std::size_t times) {
  std::u16string text;
  for (std::size_t i = 0; i < times; ++i)
    text.append(line);
  return text;
}

TEST(CheckPartData, NamesTheLineAndTheProblemAReadWouldStopAt) {
  // 32800 digits push the second line past the length a read accepts.
  const std::u16string longValue = u"LAND:X=" + std::u16string(32800, u'1') + u",Y=0,A=1,B=1";
  const struct {
    std::u16string data;
    Problem problem;
    std::size_t line;
  } cases[] = {
      {u"", Problem::None, 0},
      {u"LAND:X=0,Y=0,A=1,B=1\r\nREM anything\r\nLINE:X1=0,Y1=0,X2=1,Y2=1,W=1,L=1\r\n",
       Problem::None, 0},
      {u"LAND:X=0,Y=0,A=1,B=1\r\nREM\r\nFLSH:X=1,Y=b,A=1,B=1\r\n", Problem::NotANumber, 3},
      {u"LAND:X=0,Y=0,A=40000,B=1", Problem::ValueOutOfRange, 1},
      {u"REM\r\n" + longValue, Problem::LineTooLong, 2},
      {repeated(u"REM\r\n", 32767), Problem::TooManyLines, 32768},
      {repeated(u"LAND:X=0,Y=0,A=1,B=1\r\n", 10001), Problem::TooManyItems, 10001},
      // Drawable at the smallest ratio, but not at the largest.
      {u"LAND:X=1e38,Y=0,A=1,B=1\r\nLAND:X=-1e38,Y=0,A=1,B=1", Problem::DrawingTooLarge, 0},
  };
  for (const auto& c : cases) {
    const DataFault fault = checkPartData(c.data);
    // The data size is printed rather than the data, since some cases run to hundreds of thousands
    // of characters.
    EXPECT_EQ(fault.problem, c.problem) << c.data.size();
    EXPECT_EQ(fault.line, c.line) << c.data.size();
  }
}

}  // namespace
}  // namespace preview
