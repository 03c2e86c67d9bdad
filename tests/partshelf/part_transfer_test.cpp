// The text a dragged part travels in.
#include "libcore/part_transfer.h"

#include <gtest/gtest.h>

namespace {

using libcore::parsePartTransferText;

TEST(PartTransferText, SplitsAtTheFirstSemicolonOnly) {
  struct Case {
    std::u16string text, name, data;
  };
  const Case cases[] = {
      {u"R1;LAND:X=0,Y=0,A=1,B=1\r\n", u"R1", u"LAND:X=0,Y=0,A=1,B=1\r\n"},
      {u"R1;", u"R1", u""},
      {u";LINE", u"", u"LINE"},
      // Data holding ";" arrives whole.
      {u"U2;COMMENT:a;b\r\n;\r\n", u"U2", u"COMMENT:a;b\r\n;\r\n"},
      // A name holding ";" cannot travel: the rest of it goes to the data.
      {u"A;B;data", u"A", u"B;data"},
      {u"抵抗;\U0001F600", u"抵抗", u"\U0001F600"},
  };
  for (const Case& c : cases) {
    const auto part = parsePartTransferText(c.text);
    ASSERT_TRUE(part.has_value());
    EXPECT_EQ(part->name, c.name);
    EXPECT_EQ(part->data, c.data);
  }
}

TEST(PartTransferText, TextWithoutSemicolonCarriesNoPart) {
  EXPECT_FALSE(parsePartTransferText(u"").has_value());
  EXPECT_FALSE(parsePartTransferText(u"some text from elsewhere\r\n").has_value());
}

TEST(PartTransferText, MadeTextReadsBackToTheSamePart) {
  const std::u16string data = u"LAND:X=0,Y=0,A=1,B=1\r\nNOTE:x;y\r\n";
  const auto part = parsePartTransferText(libcore::makePartTransferText(u"名前 1", data));
  ASSERT_TRUE(part.has_value());
  EXPECT_EQ(part->name, u"名前 1");
  EXPECT_EQ(part->data, data);
  EXPECT_EQ(libcore::makePartTransferText(u"C", u""), u"C;");
}

}  // namespace
