/*
 * Tests classic::mergeParts, which appends the source library's blocks whose names are marked to
 * the end of a target library, and asks a callback about each marked name the target already
 * holds. Each test writes target and source bytes into a temporary folder and runs the merge
 * through runMerge, which records every name asked about. It then checks the outcome, the names
 * asked, and the target's bytes, which must be the old bytes followed by exactly the expected
 * blocks.
 */
#include "classic/merge_parts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include "support/files.h"
#include "toolkit/codepage.h"
#include "toolkit/file_system.h"

namespace {

using classic::MergeOutcome;
using test_support::readBytes;
using test_support::TempFolder;
using test_support::visible;
using test_support::writeBytes;

// Header prefixes appear in both letter cases, one end line carries trailing text, and lines sit
// outside any block, so the all-marked case shows that only block lines are copied, byte for byte.
constexpr char kSource[] =
    "[Library]\r\n"
    ";comment\r\n"
    "GROUP:A\r\nA1\r\nENDGR:\r\n"
    "between\r\n"
    "group:B\r\nB1\r\nENDGR:x\r\n"
    "GROUP:C\r\nC1\r\nENDGR:\r\n";

struct Merge {
  MergeOutcome outcome;
  std::vector<std::u16string> asked;  // the names onDuplicate was asked about
};

// Runs a merge whose duplicate warnings are answered from `answers` in turn (true = OK), after
// which `meanwhile` runs (another program at work while the user reads the warning).
Merge runMerge(const std::filesystem::path& target, const std::filesystem::path& source,
               const std::vector<std::u16string>& marked, std::vector<bool> answers = {},
               const std::function<void()>& meanwhile = {}) {
  Merge result;
  // Answers are used front first, and an exhausted list answers false. For example, answers {true}
  // meeting two questions gives OK, then Cancel. meanwhile runs after the name is recorded and
  // before the answer returns, so the merge sees the change only after it has asked.
  result.outcome = classic::mergeParts(target, source, marked, [&](std::u16string_view n) {
    result.asked.emplace_back(n);
    const bool ok = !answers.empty() && answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    if (meanwhile) meanwhile();
    return ok;
  });
  return result;
}

// A library holding empty parts of these names.
std::string libraryOf(const std::vector<std::u16string>& names) {
  std::string library = "[Library]\r\n";
  for (const std::u16string& name : names)
    library += "GROUP:" + toolkit::encodeCp932(name) + "\r\nENDGR:\r\n";
  return library;
}

TEST(MergeParts, CopiesTheMarkedBlocksToTheEnd) {
  struct Case {
    const char* what;
    std::string source;
    std::vector<std::u16string> marked;
    std::vector<std::u16string> held;  // the parts of the target
    std::vector<bool> answers;
    MergeOutcome outcome;
    std::vector<std::u16string> asked;
    std::string appended;
  };
  // "names compared exactly" expects nothing copied: header prefixes match in any case, but "a" is
  // not "A" and "B " is not "B". In "last block without end line", a lone CR ends a line and is
  // written as CRLF, a lone LF stays inside the line ("1\n2"), the unterminated "3" gains CRLF,
  // and no end line is added.
  const std::vector<Case> cases = {
      {"nothing marked", kSource, {}, {}, {}, MergeOutcome::Completed, {}, ""},
      {"all marked: blocks only, prefixes kept",
       kSource,
       {u"A", u"B", u"C"},
       {u"X"},
       {},
       MergeOutcome::Completed,
       {},
       "GROUP:A\r\nA1\r\nENDGR:\r\ngroup:B\r\nB1\r\nENDGR:x\r\nGROUP:C\r\nC1\r\nENDGR:\r\n"},
      {"marked names repeated",
       kSource,
       {u"C", u"C"},
       {},
       {},
       MergeOutcome::Completed,
       {},
       "GROUP:C\r\nC1\r\nENDGR:\r\n"},
      {"names compared exactly", kSource, {u"a", u"B "}, {}, {}, MergeOutcome::Completed, {}, ""},
      {"duplicate skipped with OK",
       kSource,
       {u"A", u"B", u"C"},
       {u"B"},
       {true},
       MergeOutcome::Completed,
       {u"B"},
       "GROUP:A\r\nA1\r\nENDGR:\r\nGROUP:C\r\nC1\r\nENDGR:\r\n"},
      {"duplicate stops with Cancel, earlier parts stay",
       kSource,
       {u"A", u"B", u"C"},
       {u"B"},
       {false},
       MergeOutcome::StoppedByUser,
       {u"B"},
       "GROUP:A\r\nA1\r\nENDGR:\r\n"},
      {"unmarked duplicate not asked",
       kSource,
       {u"C"},
       {u"A", u"B"},
       {},
       MergeOutcome::Completed,
       {},
       "GROUP:C\r\nC1\r\nENDGR:\r\n"},
      {"two source blocks of one name both copied",
       "GROUP:A\r\n1\r\nENDGR:\r\nGROUP:A\r\n2\r\nENDGR:\r\n",
       {u"A"},
       {},
       {},
       MergeOutcome::Completed,
       {},
       "GROUP:A\r\n1\r\nENDGR:\r\nGROUP:A\r\n2\r\nENDGR:\r\n"},
      {"block without end line swallows the next header line",
       "GROUP:A\r\n1\r\nGROUP:B\r\n2\r\nENDGR:\r\nGROUP:C\r\n3\r\nENDGR:\r\n",
       {u"A"},
       {},
       {},
       MergeOutcome::Completed,
       {},
       "GROUP:A\r\n1\r\n2\r\nENDGR:\r\n"},
      {"last block without end line",
       "GROUP:A\r1\n2\r3",
       {u"A"},
       {},
       {},
       MergeOutcome::Completed,
       {},
       "GROUP:A\r\n1\n2\r\n3\r\n"},
  };
  // One folder serves every case; writeBytes truncates, so each case starts from its own bytes.
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string target = libraryOf(c.held);
    writeBytes(folder / "target.lib", target);
    writeBytes(folder / "source.lib", c.source);
    const Merge result =
        runMerge(folder / "target.lib", folder / "source.lib", c.marked, c.answers);
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.asked, c.asked);
    // Comparing against target + appended also proves the existing bytes were left in place.
    EXPECT_EQ(visible(readBytes(folder / "target.lib")), visible(target + c.appended));
    // The source must come through unchanged.
    EXPECT_EQ(readBytes(folder / "source.lib"), c.source);
  }
}

// A part that another program adds to the target while the user reads a warning is found before
// anything is appended: it is asked about in turn, never copied a second time, and the answer
// already given is not asked again.
TEST(MergeParts, APartAddedMeanwhileIsAskedAboutNotCopiedTwice) {
  struct Case {
    const char* what;
    std::vector<bool> answers;
    MergeOutcome outcome;
    std::string appended;  // after the other program's part
  };
  // The first answer is for A, which the target held from the start. The second is for C, which
  // the other program writes into the target during the first question. B is appended in both
  // cases, because Cancel on C stops only what comes after it.
  const Case cases[] = {
      {"skipped", {true, true}, MergeOutcome::Completed, "GROUP:B\r\nb\r\nENDGR:\r\n"},
      {"stopped", {true, false}, MergeOutcome::StoppedByUser, "GROUP:B\r\nb\r\nENDGR:\r\n"},
  };
  const std::string theirs = "GROUP:C\r\ntheirs\r\nENDGR:\r\n";
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string target = libraryOf({u"A"});
    writeBytes(folder / "target.lib", target);
    writeBytes(folder / "source.lib",
               "GROUP:A\r\na\r\nENDGR:\r\nGROUP:B\r\nb\r\nENDGR:\r\nGROUP:C\r\nc\r\nENDGR:\r\n");
    bool added = false;
    const Merge result =
        runMerge(folder / "target.lib", folder / "source.lib", {u"A", u"B", u"C"}, c.answers, [&] {
          // Only the first question triggers the other program's write, so the second question
          // sees the target unchanged.
          if (added) return;
          added = true;
          writeBytes(folder / "target.lib", target + theirs);
        });
    EXPECT_EQ(result.outcome, c.outcome);
    // A is asked once, even though the target was rewritten after it was answered.
    EXPECT_EQ(result.asked, (std::vector<std::u16string>{u"A", u"C"}));
    EXPECT_EQ(visible(readBytes(folder / "target.lib")), visible(target + theirs + c.appended));
  }
}

TEST(MergeParts, StartsOnANewLineWhenTheTargetEndsInsideALine) {
  TempFolder folder;
  // The target lacks a final line end, so the merge must write CRLF before the first block.
  writeBytes(folder / "target.lib", "[Library]");
  writeBytes(folder / "source.lib", "GROUP:A\r\nENDGR:\r\n");
  EXPECT_EQ(runMerge(folder / "target.lib", folder / "source.lib", {u"A"}).outcome,
            MergeOutcome::Completed);
  EXPECT_EQ(readBytes(folder / "target.lib"), "[Library]\r\nGROUP:A\r\nENDGR:\r\n");
}

TEST(MergeParts, RefusesTheTargetItselfHoweverItIsNamed) {
  TempFolder folder;
  const std::string target = "[Library]\r\nGROUP:A\r\nENDGR:\r\n";
  writeBytes(folder / "target.lib", target);
  std::filesystem::create_directory(folder / "sub");
  std::filesystem::create_hard_link(folder / "target.lib", folder / "hard.lib");
  // Each path names the same file as the target, by itself, through a parent-folder detour, or
  // through a hard link. Each must fail before any question is asked.
  std::vector<std::filesystem::path> sources = {
      folder / "target.lib", folder / "sub" / ".." / "target.lib", folder / "hard.lib"};
  // Symbolic links where the system lets the test make them (not on Windows as a rule).
  std::error_code noLinks;
  // The error_code overload reports a refused symlink instead of throwing, and the link is only
  // tested when it was made.
  std::filesystem::create_symlink(folder / "target.lib", folder / "link.lib", noLinks);
  if (!noLinks) sources.push_back(folder / "link.lib");
  for (const std::filesystem::path& source : sources) {
    SCOPED_TRACE(source);
    const Merge result = runMerge(folder / "target.lib", source, {u"A"});
    EXPECT_EQ(result.outcome, MergeOutcome::Failed);
    EXPECT_TRUE(result.asked.empty());
    EXPECT_EQ(readBytes(folder / "target.lib"), target);
  }
}

TEST(MergeParts, FailsWithTheTargetUnchanged) {
  TempFolder folder;
  writeBytes(folder / "target.lib", "[Library]\r\n");
  writeBytes(folder / "source.lib", "GROUP:A\r\nENDGR:\r\n");

  EXPECT_EQ(runMerge(folder / "target.lib", folder / "missing.lib", {u"A"}).outcome,
            MergeOutcome::Failed);
  // Even with nothing marked, a target in a missing folder fails, and the folder is not created
  // (checked at the end).
  EXPECT_EQ(runMerge(folder / "no" / "target.lib", folder / "source.lib", {}).outcome,
            MergeOutcome::Failed);

  // With writes made to fail from the first one onward, the target must keep its old bytes.
  toolkit::failWritesAfter(0);
  const MergeOutcome outcome =
      runMerge(folder / "target.lib", folder / "source.lib", {u"A"}).outcome;
  // The fault is cleared right after the call, so only the merge runs under it.
  toolkit::clearWriteFaults();
  EXPECT_EQ(outcome, MergeOutcome::Failed);
  EXPECT_EQ(readBytes(folder / "target.lib"), "[Library]\r\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "no"));
}

}  // namespace
