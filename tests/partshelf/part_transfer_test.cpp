// The text a dragged part travels in, and the formats the list offers it in.
#include "libcore/part_transfer.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <memory>

#include "part_list_model.h"
#include "preview/part_preview.h"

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

TEST(PartTransferBytes, CarryEveryCodeUnitAndRefuseAnOddLength) {
  const std::u16string text = u"R\xDC81;\xD800\U0001F600\r\n\xFFFF";
  EXPECT_EQ(libcore::decodePartTransferBytes(libcore::encodePartTransferBytes(text)), text);
  EXPECT_EQ(libcore::encodePartTransferBytes(u"A\x3042"), std::string("A\0\x42\x30", 4));
  EXPECT_FALSE(libcore::decodePartTransferBytes("abc").has_value());
}

// Names and data read from a file may hold undecodable bytes (kept as escapes) that plain text
// cannot carry: between two lists they arrive unchanged, the exact form preferred to the text.
TEST(PartListDrag, APartArrivesInAnotherListExactly) {
  const std::u16string name = u"R\xDC81\xDCFC" u"1";
  const std::u16string data = u"LAND:X=0,Y=0,A=1,B=1\r\nNOTE:\xDC80;x\r\n";
  libcore::PartCollection source(preview::drawPartPreview);
  ASSERT_TRUE(source.addOnePart(name, data));
  libcore::PartCollection target(preview::drawPartPreview);
  partshelf::PartListModel from(source);
  partshelf::PartListModel to(target);

  const std::unique_ptr<QMimeData> mime(from.mimeData({from.index(0)}));
  ASSERT_TRUE(mime);
  EXPECT_TRUE(mime->hasFormat(QString::fromLatin1(libcore::kPartTransferFormat)));
  EXPECT_TRUE(mime->hasText());
  EXPECT_TRUE(to.mimeTypes().contains(QString::fromLatin1(libcore::kPartTransferFormat)));
  ASSERT_TRUE(to.dropMimeData(mime.get(), Qt::CopyAction, -1, -1, {}));
  ASSERT_EQ(target.count(), 1);
  EXPECT_EQ(target.entry(0).name, name);
  EXPECT_EQ(target.dataOf(0), data);

  // The plain text alone still carries the part, as far as text can.
  QMimeData plain;
  plain.setText(QStringLiteral("C1;LAND:X=0,Y=0,A=1,B=1\r\n"));
  ASSERT_TRUE(to.dropMimeData(&plain, Qt::CopyAction, -1, -1, {}));
  EXPECT_EQ(target.entry(1).name, u"C1");
}

}  // namespace
