// A library read, saved and read again keeps every name and data text unchanged.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "libcore/library_reader.h"
#include "libcore/library_writer.h"
#include "library_test_support.h"
#include "toolkit/codepage.h"

namespace libcore {
namespace {

using libcore_test::partsOf;
using libcore_test::RealDocument;

class LibraryRoundTripTest : public libcore_test::LibraryFolderTest {
 protected:
  // The assertions here end only this helper, not the calling test, so a failed read still lets
  // the test go on against an empty document.
  static void read(RealDocument& library, const std::u16string& path) {
    const ReadReport report = library.read(path);
    ASSERT_EQ(report.outcome, ReadOutcome::Read);
    ASSERT_EQ(report.kind, FileKind::Library);
  }
};

TEST_F(LibraryRoundTripTest, OddNamesAndDataSurviveSavingAndReadingBack) {
  // The fixture mixes names and data with bytes code page 932 cannot decode, spaces, semicolons,
  // an empty part and a last part with no end marker.
  const std::u16string fixture =
      toolkit::textFromPath(std::filesystem::path(PARTSHELF_TEST_DATA) / "odd_cases.lib");
  RealDocument firstLibrary;
  read(firstLibrary, fixture);
  const Document& first = firstLibrary.document;

  // Names and data as the file's bytes, the ones code page 932 cannot decode included.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"\x92\xEF\x8D\x52 1/4W", "LAND:X=0,Y=0,A=1,B=1\r\nLINE:X1=0,Y1=0,X2=10,Y2=5,W=1,L=1\r\n"},
      {"  spaced ; semi;colons  ", "#kept as data\r\n\r\n"},
      {"\x94\xBC\x8A\x70\xB6\xC5", "FLSH:a=3,b=4,c=1,d=2"},
      {"empty", ""},
      {"\x96\xBC\x8F\xCC\x96\xA2\x90\xDD\x92\xE8"
       "1",
       "LAND:X=1,Y=1,A=0,B=0\r\n"},
      {"bad\x81",
       "a\xFF\xA0"
       "b\x85\x40"
       "c\x82\r\nlone \xFD\r\n"},
      {"x\xA0\xFF", ""},
      {"last", "no end marker follows\r\nand no CR LF at the very end"},
  };
  ASSERT_EQ(first.count(), static_cast<int>(expected.size()));
  for (int pos = 0; pos < first.count(); ++pos) {
    // Encoding back to code page 932 must give the file's exact bytes, so undecodable bytes are
    // carried through the read rather than replaced.
    EXPECT_EQ(toolkit::encodeCp932(first.entry(pos).name), expected[pos].first) << pos;
    EXPECT_EQ(toolkit::encodeCp932(first.dataOf(pos)), expected[pos].second) << pos;
  }
  // The sixth name's last character is an escaped byte, not a decoded character.
  ASSERT_TRUE(toolkit::isEscapedByte(first.entry(5).name.back()));

  const std::u16string saved = pathOf("saved.lib");
  ASSERT_EQ(writeLibraryFile(first.parts(), saved), WriteOutcome::Written);
  RealDocument second;
  read(second, saved);
  // The saved file reads back to the same parts as the first read.
  EXPECT_EQ(partsOf(second.document), partsOf(first));

  const std::u16string savedAgain = pathOf("saved_again.lib");
  ASSERT_EQ(writeLibraryFile(second.document.parts(), savedAgain), WriteOutcome::Written);
  // A second save of the re-read parts is byte-identical to the first, so one round trip already
  // reaches a fixed point.
  EXPECT_EQ(contents(savedAgain), contents(saved));
}

}  // namespace
}  // namespace libcore
