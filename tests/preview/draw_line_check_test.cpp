/*
 * Checks checkDrawLines, which warns about lines that look meant as LAND, LINE or FLSH but would
 * not draw what they say. That covers a keyword with a wrong or swapped letter, another case or
 * surrounding blanks, and a correct keyword with too few named fields. Lines that merely contain
 * such a word elsewhere, as in TEXT, ATTR or REM, are not warned about. describe turns each
 * warning into one string, so whole lists compare at once.
 */
#include "preview/draw_line_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace preview {
namespace {

// What a warning says, for comparing: the line number, the keyword as written, what it looks
// like, and for a land, line or flash its fields.
std::vector<std::u16string> describe(std::u16string_view data) {
  std::vector<std::u16string> said;
  for (const DrawLineWarning& w : checkDrawLines(data)) {
    // The two characters at w.at show where the warning points: the start of the flagged line,
    // blanks included.
    std::u16string text = std::u16string(data.substr(w.at, 2)) + u"|" + std::u16string(w.keyword) +
                          u"|" + std::u16string(w.meant);
    // fields counts fields holding "=", so "FLSH:1,2,3,4" gives 0/4, and a bare "LAND" with no
    // colon also gives 0/4.
    if (w.kind == DrawLineWarning::Kind::MissingField) {
      // A digit built by adding to '0' holds only for counts below ten, as every count in these
      // cases is.
      text += u"|" + std::u16string(1, static_cast<char16_t>(u'0' + w.fields)) + u"/" +
              std::u16string(1, static_cast<char16_t>(u'0' + w.needed));
    }
    said.push_back(text);
  }
  return said;
}

TEST(DrawLineCheck, FindsLinesThatDrawNothingOfWhatTheySay) {
  struct Case {
    const char* what;
    std::u16string_view data;
    std::vector<std::u16string> warnings;
  };
  const std::vector<Case> cases = {
      {"good lines and lines the preview skips",
       u"LAND:X=1,Y=2,A=3,B=4\r\nLINE:X1=0,Y1=0,X2=1,Y2=1,W=1,L=1,EXTRA=9\r\nFLSH:a=1,b=2,c=3,d=4"
       u"\r\nTEXT:X=1,Y=1,S=LAND\r\nARC:X=1,R=2\r\nATTR:LAMD=1\r\nREM:LAMD is no keyword\r\n",
       {}},
      {"a letter wrong, two swapped, another case, blanks",
       u"LAMD:X=1,Y=2,A=3,B=4\r\nLNIE:X1=0\r\nflsh:X=1,Y=1,A=1,B=1\r\n LAND :X=1\r\n",
       {u"LA|LAMD|LAND", u"LN|LNIE|LINE", u"fl|flsh|FLSH", u" L| LAND |LAND"}},
      {"too few fields, a piece without a name, none",
       u"LAND:X=1,Y=2,A=3\r\nLINE:X1=0,Y1=0,X2=1,Y2=1,W=1,\r\nFLSH:1,2,3,4\r\nLAND",
       {u"LA|LAND|LAND|3/4", u"LI|LINE|LINE|5/6", u"FL|FLSH|FLSH|0/4", u"LA|LAND|LAND|0/4"}},
      {"empty data", u"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(describe(c.data), c.warnings);
  }
}

}  // namespace
}  // namespace preview
