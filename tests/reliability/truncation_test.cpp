// A library cut short at any byte, as a full disk or an interrupted copy leaves it, must read
// cleanly: the parts before the cut as they were, or a clean error, never a crash.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "classic/library_file.h"
#include "libcore/library_reader.h"
#include "reliability_support.h"
#include "toolkit/codepage.h"
#include "toolkit/text.h"

namespace reliability_test {
namespace {

using libcore::ReadFailure;
using libcore::ReadOutcome;

TEST(Truncation, ALibraryCutAtEveryByteReadsThePartsBeforeTheCutOrFailsCleanly) {
  std::size_t cuts = 0;
  for (const fs::path& library : {exampleLibrary(), mixedLibrary()}) {
    SCOPED_TRACE(library.filename());
    const std::string whole = readBytes(library);
    const TempFolder folder;
    const fs::path file = folder / "cut.lib";

    RealDocument parts;
    ASSERT_EQ(parts.read(toolkit::textFromPath(library)).outcome, ReadOutcome::Read);
    const std::vector<Part> complete = partsOf(parts.document);
    ASSERT_GE(complete.size(), 5u);
    const std::vector<std::u16string> classicNames = classic::listPartNames(library).names;

    for (std::size_t length = 0; length <= whole.size(); ++length, ++cuts) {
      SCOPED_TRACE(length);
      // A new file each time: ext4 flushes a file emptied and written again when it is closed.
      fs::remove(file);
      writeBytes(file, std::string_view(whole).substr(0, length));
      const libcore::ReadReport report = parts.read(toolkit::textFromPath(file));

      if (length == 0) {
        EXPECT_EQ(report.failure, ReadFailure::Empty);
      } else if (report.outcome == ReadOutcome::ReadError) {
        // Only a drawing line cut in the middle of a number can stop the read.
        EXPECT_EQ(report.failure, ReadFailure::BadPart);
        EXPECT_EQ(report.renderError, libcore::RenderError::Conversion);
      } else if (report.outcome != ReadOutcome::Read) {
        // Before the header line is complete the file is no library.
        EXPECT_EQ(report.outcome, ReadOutcome::NotALibrary);
        EXPECT_EQ(parts.document.count(), 0);
      }
      // Every part but the last one read is whole; the last one may have lost its end.
      const std::vector<Part> read = partsOf(parts.document);
      ASSERT_LE(read.size(), complete.size());
      for (std::size_t i = 0; i + 1 < read.size(); ++i)
        EXPECT_EQ(read[i], complete[i]) << i;
      if (!read.empty()) {
        const Part& last = read.back();
        const Part& original = complete[read.size() - 1];
        // A name cut before its line end leaves the part unnamed, the rest taken as its data.
        // Otherwise the data runs to the cut, which may fall inside its "ENDGR:".
        if (!last.first.starts_with(u"名称未設定")) {
          EXPECT_EQ(last.first, original.first);
          EXPECT_TRUE((original.second + u"ENDGR:").starts_with(last.second));
        }
      }
      if (length == whole.size()) {
        EXPECT_EQ(report.outcome, ReadOutcome::Read);
        EXPECT_EQ(read, complete);
      }

      // The classic list: the names of the header lines before the cut, the last one maybe cut,
      // even inside a character.
      const classic::PartNameList list = classic::listPartNames(file);
      EXPECT_EQ(list.error, toolkit::FileError::None);
      ASSERT_LE(list.names.size(), classicNames.size());
      for (std::size_t i = 0; i < list.names.size(); ++i) {
        if (i + 1 < list.names.size()) {
          EXPECT_EQ(list.names[i], classicNames[i]);
        } else {
          EXPECT_TRUE(toolkit::encodeCp932(classicNames[i])
                          .starts_with(toolkit::encodeCp932(list.names[i])));
        }
      }
    }
  }
  std::printf("truncation: %zu cuts of two libraries read\n", cuts);
}

}  // namespace
}  // namespace reliability_test
