#include "toolkit/text_search.h"

#include <gtest/gtest.h>

#include <string>

namespace toolkit {
namespace {

// Every start position of every case, against the standard library's search: the texts put
// matches before, inside and after the blocks of eight characters the search compares at once.
TEST(TextSearch, FindsWhatTheStandardSearchFinds) {
  const std::u16string texts[] = {
      u"",
      u"x",
      u"GROUP:A\r\nLAND:X=1\r\nENDGR:\r\n",
      u"abcdefg\rhijklmno\r\npqrstuvwxyz\r\n\r",
      u"ENDGR:ENDGR:ENDGR",
      u"部品\uFFFF\u0D0A\u0A0D\r\u3000ﾗｲﾌﾞﾗﾘ:ENDGR",
      std::u16string(23, u'E') + u"ENDGR:" + std::u16string(9, u'\r'),
  };
  const std::u16string needles[] = {u"", u"\r", u"\r\n", u"E", u"ENDGR:", u"ﾗｲﾌﾞ", u"x\r\n"};
  for (const std::u16string& text : texts) {
    const std::u16string_view view = text;
    for (std::size_t from = 0; from <= text.size() + 1; ++from) {
      for (const std::u16string& needle : needles) {
        EXPECT_EQ(findText(view, needle, from), view.find(needle, from))
            << "text " << text.size() << " from " << from << " needle " << needle.size();
        if (needle.size() == 1) {
          EXPECT_EQ(findChar(view, needle[0], from), view.find(needle[0], from));
        }
      }
    }
  }
}

}  // namespace
}  // namespace toolkit
