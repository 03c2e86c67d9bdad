/*
 * Tests the classic library file functions against the line rules they share: a header line starts
 * with GROUP: in any letter case and names the rest of the line verbatim, an ENDGR: line in any
 * case closes a block, CR LF or CR alone ends a line while a lone LF stays inside one, and text is
 * in code page 932. Each test writes bytes into a TempFolder, calls one function and compares
 * results or bytes; the failure tests make writes fail through toolkit::failWritesAfter and check
 * that library and folder are left as they were.
 */
#include "classic/library_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "support/files.h"
#include "toolkit/file_system.h"

namespace {

using test_support::readBytes;
using test_support::TempFolder;
using test_support::visible;
using test_support::writeBytes;
using testing::ElementsAreArray;
using toolkit::FileError;

// "抵抗" in code page 932.
constexpr char kResistor[] = "\x92\xEF\x8D\x52";

// Names are listed in file order, one per header line, duplicates and empty names included;
// section lines, ENDGR: lines and lines that only begin like the prefix give none.
TEST(ListPartNames, FollowsTheLineRules) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::u16string> names;
  };
  const std::vector<Case> cases = {
      {"empty file", "", {}},
      {"new library", "[Library]\r\n", {}},
      {"no header line", "[Libraries]\r\nLINE 1\r\nENDGR:\r\n", {}},
      {"prefix in any case", "GROUP:A\r\ngroup:b\r\nGrOuP:C\r\nENDGR:\r\n", {u"A", u"b", u"C"}},
      {"name verbatim", "GROUP: x \r\nGROUP:\r\nGROUP:GROUP:\r\n", {u" x ", u"", u"GROUP:"}},
      {"lines shorter than the prefix", "GROUP\r\nGROU:\r\n", {}},
      {"prefix only at line start", " GROUP:A\r\nx GROUP:B\r\n", {}},
      {"nested and repeated", "GROUP:A\r\nGROUP:A\r\nENDGR:\r\n", {u"A", u"A"}},
      {"CR alone ends a line", "GROUP:A\rGROUP:B\r", {u"A", u"B"}},
      {"lone LF does not end a line", "GROUP:A\nGROUP:B\r\n", {u"A\nGROUP:B"}},
      {"last line without line end", "x\r\nGROUP:A", {u"A"}},
      {"code page name", std::string("GROUP:") + kResistor + "\r\n", {u"抵抗"}},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(folder / "a.lib", c.bytes);
    const classic::PartNameList list = classic::listPartNames(folder / "a.lib");
    EXPECT_EQ(list.error, FileError::None);
    // ElementsAreArray checks order and count as well as the names.
    EXPECT_THAT(list.names, ElementsAreArray(c.names));
  }
}

TEST(ListPartNames, ReportsAnUnreadableLibrary) {
  TempFolder folder;
  EXPECT_EQ(classic::listPartNames(folder / "missing.lib").error, FileError::NotFound);
  // A folder given as the library is told apart from a missing file.
  EXPECT_EQ(classic::listPartNames(folder.path()).error, FileError::NotAFile);
}

// A part's data is its lines between header and end line, each returned ending in CR LF; the name
// must match exactly, and a block cut off by the next header or the end of file before an end line
// gives no data.
TEST(ReadPart, FindsTheFirstBlockWithExactlyThatName) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string name;
    std::optional<std::u16string> data;
  };
  // A name the code page cannot hold matches no header, not even GROUP:?.
  const std::vector<Case> cases = {
      {"second part", "GROUP:A\r\n1\r\nENDGR:\r\nGROUP:B\r\n2\r\n3\r\nENDGR:\r\n", u"B",
       u"2\r\n3\r\n"},
      {"first of two blocks", "GROUP:A\r\n1\r\nENDGR:\r\nGROUP:A\r\n2\r\nENDGR:\r\n", u"A",
       u"1\r\n"},
      {"empty block", "GROUP:A\r\nENDGR:\r\n", u"A", u""},
      {"empty name", "GROUP:\r\nx\r\nendgr:\r\n", u"", u"x\r\n"},
      {"any prefix case, exact name", "group:Foo\r\n1\r\nENDGR:\r\n", u"Foo", u"1\r\n"},
      {"name case differs", "GROUP:Foo\r\n1\r\nENDGR:\r\n", u"foo", std::nullopt},
      {"trailing space differs", "GROUP:Foo \r\n1\r\nENDGR:\r\n", u"Foo", std::nullopt},
      {"the next header ends a part without an end line; its lines are not another's",
       "GROUP:A\r\n1\r\nGROUP:B\r\n2\r\nENDGR:\r\n", u"A", std::nullopt},
      {"lines normalised, lone LF kept", "GROUP:A\r1\n2\r3\r\nENDGR:", u"A", u"1\n2\r\n3\r\n"},
      {"code page data", std::string("GROUP:A\r\n") + kResistor + "\r\nENDGR:\r\n", u"A",
       u"抵抗\r\n"},
      {"no end line", "GROUP:A\r\n1\r\n", u"A", std::nullopt},
      {"no such part", "GROUP:A\r\nENDGR:\r\n", u"B", std::nullopt},
      {"name the code page cannot hold", "GROUP:?\r\n1\r\nENDGR:\r\n", u"\u00FC", std::nullopt},
      {"name read from the other code of a character", "GROUP:\x87\x90\r\n1\r\nENDGR:\r\n",
       u"\u2252", u"1\r\n"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(folder / "a.lib", c.bytes);
    const classic::PartReadResult read = classic::readPart(folder / "a.lib", c.name);
    EXPECT_EQ(read.error, FileError::None);
    // An absent part is an empty optional with error None; a failed read shows in error instead,
    // as the test below checks.
    EXPECT_EQ(read.data, c.data);
  }
}

// The two codes of "≒" (0x81E0 and 0x8790) decode alike; their exact bytes tell them apart.
TEST(ReadPart, ExactBytesTellNamesThatDecodeAlikeApart) {
  TempFolder folder;
  // Two blocks whose names decode alike: the decoded name finds the first, exactBytes reaches the
  // second, and removal by exact bytes leaves the other block.
  writeBytes(folder / "a.lib",
             "GROUP:\x87\x90\r\nnec\r\nENDGR:\r\nGROUP:\x81\xE0\r\njis\r\nENDGR:\r\n");
  EXPECT_EQ(classic::readPart(folder / "a.lib", u"\u2252").data, u"nec\r\n");
  EXPECT_EQ(classic::readPart(folder / "a.lib", classic::PartName::exactBytes("\x81\xE0")).data,
            u"jis\r\n");
  EXPECT_EQ(
      classic::removePart(folder / "a.lib", classic::PartName::exactBytes("\x87\x90")).outcome,
      classic::PartRemoval::Outcome::Removed);
  EXPECT_EQ(readBytes(folder / "a.lib"), "GROUP:\x81\xE0\r\njis\r\nENDGR:\r\n");
}

TEST(ReadPart, ReportsAReadFailureApartFromAMissingPart) {
  TempFolder folder;
  const classic::PartReadResult read = classic::readPart(folder / "missing.lib", u"A");
  EXPECT_EQ(read.error, FileError::NotFound);
  EXPECT_FALSE(read.data);
}

// The new block is the header, the data, one line break and the end line, all in CR LF, after
// whatever the file ends with: a last line without an end, or one ended by a lone LF, first gets
// CR LF, while one ended by CR gets nothing.
TEST(AppendPart, AddsOneBlockAtTheEnd) {
  struct Case {
    const char* what;
    std::string before;
    std::u16string name;
    std::u16string data;
    std::string after;
  };
  const std::vector<Case> cases = {
      {"new library", "[Library]\r\n", u"R1", u"L 1", "[Library]\r\nGROUP:R1\r\nL 1\r\nENDGR:\r\n"},
      {"data ending in a line break gets an empty line", "", u"A", u"A\r\nB\r\n",
       "GROUP:A\r\nA\r\nB\r\n\r\nENDGR:\r\n"},
      {"empty data and name", "", u"", u"", "GROUP:\r\n\r\nENDGR:\r\n"},
      {"version-2 section line kept", "[Libraries]\r\n", u"A", u"x",
       "[Libraries]\r\nGROUP:A\r\nx\r\nENDGR:\r\n"},
      {"last line without line end", "[Library]", u"A", u"x",
       "[Library]\r\nGROUP:A\r\nx\r\nENDGR:\r\n"},
      {"last line ending in a lone LF", "x\n", u"A", u"x", "x\n\r\nGROUP:A\r\nx\r\nENDGR:\r\n"},
      {"last line ending in CR", "x\r", u"A", u"x", "x\rGROUP:A\r\nx\r\nENDGR:\r\n"},
      {"code page text", "", u"抵抗", u"抵抗",
       std::string("GROUP:") + kResistor + "\r\n" + kResistor + "\r\nENDGR:\r\n"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(folder / "a.lib", c.before);
    EXPECT_EQ(classic::appendPart(folder / "a.lib", c.name, c.data), FileError::None);
    EXPECT_EQ(visible(readBytes(folder / "a.lib")), visible(c.after));
  }
}

TEST(AppendPart, CreatesAMissingLibraryButNotAMissingFolder) {
  TempFolder folder;
  // A missing file is created holding the block alone, with no section line before it.
  EXPECT_EQ(classic::appendPart(folder / "new.lib", u"A", u"x"), FileError::None);
  EXPECT_EQ(readBytes(folder / "new.lib"), "GROUP:A\r\nx\r\nENDGR:\r\n");

  // A missing folder is not created, so the write fails.
  EXPECT_NE(classic::appendPart(folder / "no" / "a.lib", u"A", u"x"), FileError::None);
  EXPECT_FALSE(std::filesystem::exists(folder / "no"));
}

TEST(AppendPart, AppendsNothingWhenTheWriteFails) {
  TempFolder folder;
  writeBytes(folder / "a.lib", "[Library]");
  // The first write fails; the file keeps its bytes, unterminated last line included.
  toolkit::failWritesAfter(0);
  const FileError error = classic::appendPart(folder / "a.lib", u"A", u"x");
  toolkit::clearWriteFaults();
  EXPECT_EQ(error, FileError::WriteFailed);
  EXPECT_EQ(readBytes(folder / "a.lib"), "[Library]");
}

// Read data ends in CR LF and appending adds one more line break, so each save of unchanged data
// adds an empty line: L 1 and L 2 come back followed by an empty line.
TEST(ReadPart, UnchangedDataSavedAgainGainsOneEmptyLine) {
  TempFolder folder;
  writeBytes(folder / "a.lib", "GROUP:A\r\nL 1\r\nL 2\r\nENDGR:\r\n");
  const std::u16string data = *classic::readPart(folder / "a.lib", u"A").data;
  ASSERT_EQ(classic::replacePart(folder / "a.lib", u"A", data), FileError::None);
  EXPECT_EQ(classic::readPart(folder / "a.lib", u"A").data, u"L 1\r\nL 2\r\n\r\n");
}

using Outcome = classic::PartRemoval::Outcome;

// Each block of the name goes from its header through its end line, or up to the next header or
// the end of file when it has none; other lines stay but are written back with CR LF ends, and
// bytes the code page cannot decode are written back as they were.
TEST(RemovePart, RemovesEveryBlockWhoseHeaderLineListsTheName) {
  struct Case {
    const char* what;
    std::string before;
    std::u16string name;
    std::string after;
  };
  // In the exact-name case the header with a trailing space is cut off by the lower-case one, and
  // only the final Foo block matches.
  const std::vector<Case> cases = {
      {"only part; lines outside blocks stay", "[Library]\r\n;c\r\nGROUP:A\r\n1\r\nENDGR:\r\nx\r\n",
       u"A", "[Library]\r\n;c\r\nx\r\n"},
      {"every block of the name",
       "GROUP:A\r\n1\r\nENDGR:\r\nGROUP:B\r\n2\r\nENDGR:\r\nGROUP:A\r\n3\r\nendgr:\r\n", u"A",
       "GROUP:B\r\n2\r\nENDGR:\r\n"},
      {"prefix in any letter case", "group:Foo\r\n1\r\nENDGR:\r\nGrOuP:Foo\r\nENDGR:\r\nx\r\n",
       u"Foo", "x\r\n"},
      {"name compared exactly", "GROUP:Foo \r\nGROUP:foo\r\nENDGR:\r\nGROUP:Foo\r\nENDGR:\r\n",
       u"Foo", "GROUP:Foo \r\nGROUP:foo\r\nENDGR:\r\n"},
      {"empty name", "GROUP:\r\n1\r\nENDGR:\r\nGROUP:B\r\nENDGR:\r\n", u"",
       "GROUP:B\r\nENDGR:\r\n"},
      {"block without end line ends at the next header line",
       "GROUP:A\r\n1\r\nGROUP:B\r\n2\r\nENDGR:\r\n", u"A", "GROUP:B\r\n2\r\nENDGR:\r\n"},
      {"block without end line at the end of the file", "x\r\nGROUP:A\r\n1", u"A", "x\r\n"},
      {"lines rewritten with CR LF", "a\rb\nc\r\nGROUP:A\rENDGR:\rd", u"A", "a\r\nb\nc\r\nd\r\n"},
      {"invalid code page bytes survive",
       "\x81\r\n\xFF\x80\xA0\r\nGROUP:\x81\r\nENDGR:\r\nGROUP:A\r\n\x82", u"A",
       "\x81\r\n\xFF\x80\xA0\r\nGROUP:\x81\r\nENDGR:\r\n"},
      {"code page name", std::string("GROUP:") + kResistor + "\r\nENDGR:\r\nGROUP:B\r\n", u"抵抗",
       "GROUP:B\r\n"},
      {"name listed from an invalid byte", "GROUP:\x81\r\nENDGR:\r\nx\r\n", u"\xDC81", "x\r\n"},
      {"name read from either code of a character",
       "GROUP:\x81\xE0\r\nENDGR:\r\nGROUP:\x87\x90\r\nENDGR:\r\nx\r\n", u"\u2252", "x\r\n"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(folder / "a.lib", c.before);
    const classic::PartRemoval removal = classic::removePart(folder / "a.lib", c.name);
    EXPECT_EQ(removal.outcome, Outcome::Removed);
    EXPECT_EQ(removal.error, FileError::None);
    EXPECT_EQ(visible(readBytes(folder / "a.lib")), visible(c.after));
  }
}

// Whatever the list shows can be removed, and nothing else is.
TEST(RemovePart, RemovesExactlyTheNamesTheListShows) {
  TempFolder folder;
  const std::string library =
      "GROUP:A\r\nENDGR:\r\ngroup:b\r\nENDGR:\r\nGroup: c\r\n1\r\nENDGR:\r\nGROUP:\r\nENDGR:\r\n";
  writeBytes(folder / "a.lib", library);
  // The names include an empty one and one with a leading space; each removal starts from a fresh
  // copy and must leave the other three.
  for (const std::u16string& name : classic::listPartNames(folder / "a.lib").names) {
    // Each UTF-16 unit is narrowed to a char for the trace, enough for these ASCII names.
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    writeBytes(folder / "a.lib", library);
    EXPECT_EQ(classic::removePart(folder / "a.lib", name).outcome, Outcome::Removed);
    std::vector<std::u16string> left = classic::listPartNames(folder / "a.lib").names;
    EXPECT_EQ(left.size(), 3u);
    EXPECT_EQ(std::count(left.begin(), left.end(), name), 0);
  }
}

TEST(RemovePart, AMissingPartIsReportedAndTheFileIsNotRewritten) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u16string name;
  };
  // The cases hold CR-only line ends and an unterminated last line that a rewrite would turn into
  // CR LF, so equal bytes show the file was not rewritten.
  const std::vector<Case> cases = {
      {"absent part, lines not rewritten with CR LF", "[Library]\rGROUP:B\nENDGR:", u"A"},
      {"name differs in case", "GROUP:a\r\nENDGR:\r\n", u"A"},
      {"name the code page cannot hold", "GROUP:?\r\nENDGR:\r\n", u"\u00FC"},
      {"empty file", "", u"A"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(folder / "a.lib", c.bytes);
    const auto before = std::filesystem::last_write_time(folder / "a.lib");
    // The write time is set an hour back, so any rewrite shows as a changed time even if it fell
    // in the same clock tick as the first write.
    std::filesystem::last_write_time(folder / "a.lib", before - std::chrono::hours(1));
    const classic::PartRemoval removal = classic::removePart(folder / "a.lib", c.name);
    EXPECT_EQ(removal.outcome, Outcome::NotFound);
    EXPECT_EQ(removal.error, FileError::None);
    EXPECT_EQ(readBytes(folder / "a.lib"), c.bytes);
    EXPECT_EQ(std::filesystem::last_write_time(folder / "a.lib"), before - std::chrono::hours(1))
        << "rewritten";
    // No temporary or backup file may be left beside the library.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"a.lib"});
  }
  // The callers that cannot tell the two apart see a success, as before.
  EXPECT_EQ(classic::deletePart(folder / "a.lib", u"A"), FileError::None);
}

// Every block of the name goes, in any prefix case, and the new block ends the file; the data L1
// with its CR LF gains an empty line as with appendPart.
TEST(ReplacePart, RemovesEveryBlockOfTheNameAndAppendsTheNewOne) {
  struct Case {
    const char* what;
    std::string before;
    std::string after;
  };
  const std::vector<Case> cases = {
      {"blocks of the name in any prefix case go, the new one ends the file",
       "[Library]\r\nGROUP:A\r\nold\r\nENDGR:\r\nGROUP:B\r\nENDGR:\r\ngroup:A\r\nENDGR:\r\n",
       "[Library]\r\nGROUP:B\r\nENDGR:\r\nGROUP:A\r\nL1\r\n\r\nENDGR:\r\n"},
      {"no such part: an append",
       "GROUP:B\r\nENDGR:", "GROUP:B\r\nENDGR:\r\nGROUP:A\r\nL1\r\n\r\nENDGR:\r\n"},
      {"the last block", "x\rGROUP:A\r\n1", "x\r\nGROUP:A\r\nL1\r\n\r\nENDGR:\r\n"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(folder / "a.lib", c.before);
    EXPECT_EQ(classic::replacePart(folder / "a.lib", u"A", u"L1\r\n"), FileError::None);
    EXPECT_EQ(visible(readBytes(folder / "a.lib")), visible(c.after));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"a.lib"});
  }
  // Unlike appendPart, replacePart does not create a missing library.
  EXPECT_EQ(classic::replacePart(folder / "missing.lib", u"A", u""), FileError::NotFound);
  EXPECT_FALSE(std::filesystem::exists(folder / "missing.lib"));
}

// The overwrite is one replacement of the file: a failure at any write leaves every byte.
TEST(ReplacePart, LeavesTheLibraryByteIdenticalWhenAnyWriteFails) {
  TempFolder folder;
  const std::string before = "[Library]\rGROUP:A\r\n1\r\nENDGR:\r\nGROUP:B\r\nENDGR:";
  writeBytes(folder / "a.lib", before);
  // Lets the first n writes through for growing n until the replace succeeds; each failed attempt
  // must leave the library byte for byte and no other file, and 100 bounds the loop.
  for (int n = 0;; ++n) {
    SCOPED_TRACE(n);
    ASSERT_LT(n, 100);
    toolkit::failWritesAfter(n);
    const FileError error = classic::replacePart(folder / "a.lib", u"A", u"2");
    toolkit::clearWriteFaults();
    if (error == FileError::None) break;
    EXPECT_EQ(readBytes(folder / "a.lib"), before);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"a.lib"});
  }
  // The success rewrites the CR-only line with CR LF, keeps B and moves A, with data 2, to the
  // end.
  EXPECT_EQ(readBytes(folder / "a.lib"),
            "[Library]\r\nGROUP:B\r\nENDGR:\r\nGROUP:A\r\n2\r\nENDGR:\r\n");
}

TEST(RemovePart, RewritesALargeLibraryWithOtherLineEnds) {
  // Thousands of lines ended by CR alone, each of which gains an LF.
  std::string before;
  std::string after;
  for (int i = 0; i < 2000; ++i) {
    const std::string block =
        "GROUP:P" + std::to_string(i) + "\rL " + std::to_string(i) + "\rENDGR:\r";
    before += block;
    if (i != 1000) after += block;
  }
  // Each CR found gets an LF after it; the search resumes at at + 2 to pass the inserted LF.
  for (std::size_t at = after.find('\r'); at != std::string::npos; at = after.find('\r', at + 2)) {
    after.insert(at + 1, "\n");
  }
  TempFolder folder;
  writeBytes(folder / "a.lib", before);
  ASSERT_EQ(classic::removePart(folder / "a.lib", u"P1000").outcome, Outcome::Removed);
  EXPECT_EQ(readBytes(folder / "a.lib"), after);
}

// A file under the name the old program used for its copy may be the only copy of a library
// after that program crashed, or another user's library: it is not ours to remove.
TEST(RemovePart, LeavesAFileUnderTheOldTemporaryNameAlone) {
  TempFolder folder;
  writeBytes(folder / "a.lib", "GROUP:A\r\nENDGR:\r\n");
  writeBytes(folder / "a.lib.tmp", "GROUP:B\r\nENDGR:\r\n");
  ASSERT_EQ(classic::removePart(folder / "a.lib", u"A").outcome, Outcome::Removed);
  EXPECT_EQ(readBytes(folder / "a.lib.tmp"), "GROUP:B\r\nENDGR:\r\n");
  // Removing the only block leaves an empty library file.
  EXPECT_EQ(readBytes(folder / "a.lib"), "");
}

TEST(RemovePart, LeavesTheLibraryIntactWhenAnyWriteFails) {
  TempFolder folder;
  const std::string before = "[Library]\rGROUP:A\r\n1\r\nENDGR:\r\nGROUP:B\r\nENDGR:";
  writeBytes(folder / "a.lib", before);
  // A leftover a.lib.tmp from before must survive every attempt untouched.
  writeBytes(folder / "a.lib.tmp", "stale");
  // Let the first n writes through, for growing n, until the deletion gets through.
  for (int n = 0;; ++n) {
    SCOPED_TRACE(n);
    ASSERT_LT(n, 100);
    toolkit::failWritesAfter(n);
    const FileError error = classic::removePart(folder / "a.lib", u"A").error;
    toolkit::clearWriteFaults();
    if (error == FileError::None) break;
    EXPECT_EQ(readBytes(folder / "a.lib"), before);
    EXPECT_EQ(readBytes(folder / "a.lib.tmp"), "stale");
    // Counting the folder entries catches any new file, whatever its name.
    const auto files = std::distance(std::filesystem::directory_iterator(folder.path()), {});
    EXPECT_EQ(files, 2) << "a temporary file was left behind";
  }
  EXPECT_EQ(readBytes(folder / "a.lib"), "[Library]\r\nGROUP:B\r\nENDGR:\r\n");
}

TEST(RemovePart, ReportsAMissingLibraryAndCreatesNothing) {
  TempFolder folder;
  EXPECT_EQ(classic::removePart(folder / "missing.lib", u"A").error, FileError::NotFound);
  // A missing folder gives NotFound as a missing file does, and neither call creates anything.
  EXPECT_EQ(classic::removePart(folder / "no" / "a.lib", u"A").error, FileError::NotFound);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// createLibrary writes only the section line, replacing the content of an existing library and its
// parts, and creates no missing folder.
TEST(CreateLibrary, WritesTheSectionLineOnly) {
  TempFolder folder;
  EXPECT_EQ(classic::createLibrary(folder / "new.lib"), FileError::None);
  EXPECT_EQ(readBytes(folder / "new.lib"), "[Library]\r\n");
  EXPECT_TRUE(classic::listPartNames(folder / "new.lib").names.empty());

  writeBytes(folder / "old.lib", "GROUP:A\r\nENDGR:\r\n");
  EXPECT_EQ(classic::createLibrary(folder / "old.lib"), FileError::None);
  EXPECT_EQ(readBytes(folder / "old.lib"), "[Library]\r\n");

  EXPECT_EQ(classic::createLibrary(folder / "no" / "a.lib"), FileError::WriteFailed);
  EXPECT_FALSE(std::filesystem::exists(folder / "no"));
}

}  // namespace
