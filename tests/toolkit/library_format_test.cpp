#include "toolkit/library_format.h"

#include <gtest/gtest.h>

namespace {

using toolkit::library_format::firstMarkerLine;

// Data that would not read back as the same part, in either program, and data that would.
TEST(LibraryFormat, FindsTheFirstLineAReaderWouldTakeAsABlockBoundary) {
  struct Case {
    const char* what;
    std::u16string_view data;
    int line;
  };
  const Case cases[] = {
      {"drawing lines", u"LAND:0,0,10,10,0\r\nLINE:0,0,5,5,1\r\n", 0},
      {"empty", u"", 0},
      {"end marker inside a line", u"LAND:0,0,1,1,0\r\nREM xENDGR:y\r\n", 2},
      {"end marker at a line start", u"ENDGR:\r\n", 1},
      {"lower-case end marker at a line start", u"LAND:1\r\nendgr:\r\n", 2},
      {"start marker at a line start, any case", u"REM\r\nREM\r\nGroup:R1\r\n", 3},
      {"lower-case end marker inside a line reads back", u"REM endgr: and group:\r\n", 0},
      {"start marker inside a line reads back", u"REM GROUP:X\r\n", 0},
      {"last line without a line end", u"REM\nREM ENDGR:", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(firstMarkerLine(c.data), c.line);
  }
}

}  // namespace
