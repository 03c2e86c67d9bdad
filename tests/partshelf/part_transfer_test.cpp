// The text a dragged part travels in, and the formats the list offers it in.
#include "libcore/part_transfer.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <memory>
#include <vector>

#include "part_list_model.h"
#include "support/parts.h"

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

TEST(PartTransferBytes, CarryNameAndDataWholeAndRefuseWhatNoWindowSends) {
  const struct {
    std::u16string name, data;
  } cases[] = {
      {u"R;1608", u"LAND:X=0,Y=0,A=1,B=1\r\n"},
      {u"R\xDC81;\xD800", u"\U0001F600\r\n\xFFFF;"},
      {u"", u""},
      {u";;", u""},
  };
  for (const auto& c : cases) {
    const auto part =
        libcore::decodePartTransferBytes(libcore::encodePartTransferBytes(c.name, c.data));
    ASSERT_TRUE(part.has_value());
    EXPECT_EQ(part->name, c.name);
    EXPECT_EQ(part->data, c.data);
  }
  // The name's length, then the units, low byte first.
  EXPECT_EQ(libcore::encodePartTransferBytes(u"A", u"\x3042"),
            std::string("\x01\0\0\0A\0\x42\x30", 8));
  for (const std::string& bytes : {std::string(), std::string("abc"), std::string("\x01\0\0\0A", 5),
                                   std::string("\x02\0\0\0A\0", 6)}) {
    EXPECT_FALSE(libcore::decodePartTransferBytes(bytes).has_value()) << bytes.size();
  }
}

// Names and data read from a file may hold undecodable bytes (kept as escapes) and ";", which
// plain text cannot carry: between two lists they arrive unchanged, the exact form preferred to
// the text.
TEST(PartListDrag, APartArrivesInAnotherListExactly) {
  const struct {
    std::u16string name, data;
  } cases[] = {
      {u"R\xDC81\xDCFC"
       u"1",
       u"LAND:X=0,Y=0,A=1,B=1\r\nNOTE:\xDC80;x\r\n"},
      {u"R;1608", u"LAND:X=0,Y=0,A=1,B=1\r\n"},
  };
  for (const auto& c : cases) {
    test_support::RealDocument source;
    ASSERT_FALSE(source.document.apply(libcore::AddPart{c.name, c.data}).refused());
    test_support::RealDocument target;
    partshelf::PartListModel from(source.document, source.previews);
    partshelf::PartListModel to(target.document, target.previews);
    std::vector<libcore::TransferredPart> arrived;
    QObject::connect(&to, &partshelf::PartListModel::partArrived,
                     [&](const libcore::TransferredPart& part) {
                       arrived.push_back(part);
                       target.document.apply(libcore::AddPart{part.name, part.data});
                     });

    const std::unique_ptr<QMimeData> mime(from.mimeData({from.index(0)}));
    ASSERT_TRUE(mime);
    EXPECT_TRUE(mime->hasFormat(QString::fromLatin1(libcore::kPartTransferFormat)));
    EXPECT_TRUE(mime->hasText());
    EXPECT_TRUE(to.mimeTypes().contains(QString::fromLatin1(libcore::kPartTransferFormat)));
    ASSERT_TRUE(to.dropMimeData(mime.get(), Qt::CopyAction, -1, -1, {}));
    ASSERT_EQ(target.document.count(), 1);
    EXPECT_EQ(target.document.entry(0).name, c.name);
    EXPECT_EQ(target.document.dataOf(0), c.data);
    EXPECT_EQ(source.document.count(), 1);

    // The plain text alone still carries the part, as far as text can: text from other
    // programs splits at its first ";".
    QMimeData plain;
    plain.setText(mime->text());
    ASSERT_TRUE(to.dropMimeData(&plain, Qt::CopyAction, -1, -1, {}));
    const auto split = libcore::parsePartTransferText(mime->text().toStdU16String());
    ASSERT_EQ(arrived.size(), 2u);
    EXPECT_EQ(arrived[1].name, split->name);
    EXPECT_EQ(arrived[1].data, split->data);
  }
}

}  // namespace
