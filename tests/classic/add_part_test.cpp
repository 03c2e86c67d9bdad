/*
 * Tests addNewPart, which appends a part block to an existing library only when no header line
 * already holds the name. It reports Added, NameTaken or Failed with a FileError, leaves the file
 * as it was on a missing library or a failed write, and decides on the file as read once it holds
 * the library's lock.
 */
#include "classic/add_part.h"

#include <gtest/gtest.h>

#include <future>
#include <string>

#include "support/files.h"
#include "toolkit/file_system.h"

namespace {

using classic::PartAddition;
using test_support::readBytes;
using test_support::TempFolder;
using test_support::visible;
using test_support::writeBytes;
using toolkit::FileError;

TEST(AddNewPart, AppendsOnlyANameTheFileDoesNotHold) {
  struct Case {
    const char* what;
    std::string before;
    std::u16string name;
    PartAddition::Outcome outcome;
    std::string appended;
  };
  // The library holds R1 and, under a lower-case prefix, c1; the prefix matches in any case, the
  // name only exactly, and a header nested in another block still counts.
  const std::string library = "[Library]\r\nGROUP:R1\r\nENDGR:\r\ngroup:c1\r\nENDGR:\r\n";
  const Case cases[] = {
      {"new name", library, u"Q1", PartAddition::Outcome::Added, "GROUP:Q1\r\nd\r\nENDGR:\r\n"},
      {"held name", library, u"R1", PartAddition::Outcome::NameTaken, ""},
      {"held under a lower-case prefix", library, u"c1", PartAddition::Outcome::NameTaken, ""},
      {"equal but for case", library, u"r1", PartAddition::Outcome::Added,
       "GROUP:r1\r\nd\r\nENDGR:\r\n"},
      {"held by a header inside a block", "GROUP:A\r\nGROUP:B\r\nENDGR:\r\n", u"B",
       PartAddition::Outcome::NameTaken, ""},
      {"last line without line end", "[Library]", u"Q1", PartAddition::Outcome::Added,
       "\r\nGROUP:Q1\r\nd\r\nENDGR:\r\n"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(folder / "a.lib", c.before);
    const PartAddition added = classic::addNewPart(folder / "a.lib", c.name, u"d");
    EXPECT_EQ(added.outcome, c.outcome);
    EXPECT_EQ(added.error, FileError::None);
    // The whole file must equal the old bytes plus the block, so nothing before the block is
    // rewritten.
    EXPECT_EQ(visible(readBytes(folder / "a.lib")), visible(c.before + c.appended));
  }
}

// A library that has gone is not made anew as a file without its first line.
TEST(AddNewPart, FailsOnAMissingLibraryAndOnAFailedWrite) {
  TempFolder folder;
  const PartAddition missing = classic::addNewPart(folder / "gone.lib", u"A", u"x");
  EXPECT_EQ(missing.outcome, PartAddition::Outcome::Failed);
  EXPECT_EQ(missing.error, FileError::NotFound);
  EXPECT_FALSE(std::filesystem::exists(folder / "gone.lib"));

  writeBytes(folder / "a.lib", "[Library]\r\n");
  // With zero writes let through the first write fails; the fault is cleared before the checks so
  // it reaches no later write.
  toolkit::failWritesAfter(0);
  const PartAddition failed = classic::addNewPart(folder / "a.lib", u"A", u"x");
  toolkit::clearWriteFaults();
  EXPECT_EQ(failed.outcome, PartAddition::Outcome::Failed);
  EXPECT_EQ(failed.error, FileError::WriteFailed);
  EXPECT_EQ(readBytes(folder / "a.lib"), "[Library]\r\n");
}

// The name is looked for in the file as it is once the add holds the lock: a part that another
// program wrote while holding it is found, and not added a second time.
TEST(AddNewPart, SeesWhatAnotherProgramWroteUnderTheLock) {
  TempFolder folder;
  const std::filesystem::path library = folder / "a.lib";
  writeBytes(library, "[Library]\r\n");
  toolkit::FileLock other;
  ASSERT_EQ(other.acquire(library), FileError::None);
  auto adding = std::async(std::launch::async,
                           [&library] { return classic::addNewPart(library, u"N", u"mine"); });
  // Written while the test still holds the lock and before release, so the add can only read the
  // file once the other program's block is in place.
  writeBytes(library, "[Library]\r\nGROUP:N\r\ntheirs\r\nENDGR:\r\n");
  other.release();
  EXPECT_EQ(adding.get().outcome, PartAddition::Outcome::NameTaken);
  EXPECT_EQ(readBytes(library), "[Library]\r\nGROUP:N\r\ntheirs\r\nENDGR:\r\n");
}

}  // namespace
