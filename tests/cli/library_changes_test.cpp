// The part-by-part comparison and three-way merge behind 'diff' and 'merge', on small lists of
// parts written as "NAME=DATA".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "library_diff.h"
#include "library_merge.h"
#include "toolkit/text.h"

namespace {

using Parts = std::vector<std::string>;  // "NAME=DATA" each

// The parts as views into texts that live as long as the list.
class PartList {
 public:
  // Splits each part at its last '=', so a name may hold '=' but data may not. With no '=' at all,
  // rfind gives npos, npos + 1 wraps to 0, and name and data are both the whole text.
  explicit PartList(const Parts& parts) {
    for (const std::string& part : parts) {
      const std::size_t equals = part.rfind('=');
      names_.push_back(toolkit::fromUtf8(part.substr(0, equals)));
      data_.push_back(toolkit::fromUtf8(part.substr(equals + 1)));
    }
    // list_ is filled only after names_ and data_ are complete, because the parts view those texts
    // and a later push_back could move them.
    for (std::size_t i = 0; i < names_.size(); ++i)
      list_.push_back({names_[i], data_[i]});
  }
  const std::vector<libcore::LibraryPart>& list() const { return list_; }

 private:
  std::vector<std::u16string> names_, data_;
  std::vector<libcore::LibraryPart> list_;
};

// These are the words used in the expected conflict strings; '?' covers a value outside the listed
// kinds.
std::string conflictWord(cli::ConflictKind kind) {
  switch (kind) {
    case cli::ConflictKind::ChangedOnBothSides:
      return "both changed";
    case cli::ConflictKind::ChangedInOursRemovedInTheirs:
      return "ours changed, theirs removed";
    case cli::ConflictKind::RemovedInOursChangedInTheirs:
      return "ours removed, theirs changed";
    case cli::ConflictKind::AddedOnBothSides:
      return "both added";
    case cli::ConflictKind::NameTakenInOurs:
      return "name taken";
  }
  return "?";
}

// One three-way merge: the three inputs, the parts expected in their order, and one line for each
// conflict.
struct MergeCase {
  const char* what;
  Parts base, ours, theirs;
  Parts merged;
  std::vector<std::string> conflicts;  // "kind: NAME -> THEIRS' NAME"
};

// On a conflict, ours' part keeps its name and theirs' part gets ' (theirs)', or ' (theirs 2)'
// when that name is taken. In these cases theirs' part comes right after ours' part, and where
// theirs removed the part the theirs' name is empty.
TEST(LibraryMerge, ThreeWayCases) {
  // For example, in 'additions keep their place', X precedes A in ours while Y and Z follow A in
  // theirs, so the merge gives X, A, Y, Z, B, C.
  const std::vector<MergeCase> cases = {
      {"nothing changed", {"A=1", "B=2"}, {"A=1", "B=2"}, {"A=1", "B=2"}, {"A=1", "B=2"}, {}},
      {"each side adds a part at the end: ours' first",
       {"A=1", "B=2"},
       {"A=1", "B=2", "X=8"},
       {"A=1", "B=2", "Y=9"},
       {"A=1", "B=2", "X=8", "Y=9"},
       {}},
      {"additions keep their place after the part that precedes them",
       {"A=1", "B=2", "C=3"},
       {"X=8", "A=1", "B=2", "C=3"},
       {"A=1", "Y=9", "Z=7", "B=2", "C=3"},
       {"X=8", "A=1", "Y=9", "Z=7", "B=2", "C=3"},
       {}},
      {"an addition whose predecessor the other side removed follows the nearest one left",
       {"A=1", "B=2", "C=3"},
       {"A=1", "C=3"},
       {"A=1", "B=2", "Y=9", "C=3"},
       {"A=1", "Y=9", "C=3"},
       {}},
      {"each side changes another part",
       {"A=1", "B=2"},
       {"A=10", "B=2"},
       {"A=1", "B=20"},
       {"A=10", "B=20"},
       {}},
      {"the same change on both sides is taken once",
       {"A=1", "B=2", "C=3", "D=4"},
       {"A=10", "C2=3", "D=4", "X=8"},
       {"A=10", "C2=3", "D=4", "X=8"},
       {"A=10", "C2=3", "D=4", "X=8"},
       {}},
      {"a removal on one side",
       {"A=1", "B=2", "C=3"},
       {"A=1", "C=3"},
       {"A=1", "B=2", "C=30"},
       {"A=1", "C=30"},
       {}},
      {"a rename on one side and a data change on the other both come out",
       {"A=1", "B=2"},
       {"A2=1", "B=2"},
       {"A=10", "B=2"},
       {"A2=10", "B=2"},
       {}},
      {"theirs' rename of a part ours changed",
       {"A=1", "B=2"},
       {"A=10", "B=2"},
       {"A3=1", "B=2"},
       {"A3=10", "B=2"},
       {}},
      {"both change a part's data differently",
       {"A=1", "B=2"},
       {"A=10", "B=2"},
       {"A=11", "B=2"},
       {"A=10", "A (theirs)=11", "B=2"},
       {"both changed: A -> A (theirs)"}},
      {"both rename a part differently",
       {"A=1", "B=2"},
       {"A2=1", "B=2"},
       {"A3=1", "B=2"},
       {"A2=1", "A3 (theirs)=1", "B=2"},
       {"both changed: A2 -> A3 (theirs)"}},
      {"ours changed what theirs removed: ours' version stays",
       {"A=1", "B=2"},
       {"A=10", "B=2"},
       {"B=2"},
       {"A=10", "B=2"},
       {"ours changed, theirs removed: A -> "}},
      {"ours removed what theirs changed: theirs' version stands where theirs has it",
       {"A=1", "B=2", "C=3"},
       {"A=1", "C=3"},
       {"A=1", "B=20", "C=3"},
       {"A=1", "B (theirs)=20", "C=3"},
       {"ours removed, theirs changed: B -> B (theirs)"}},
      {"both add one name with the same data: once",
       {"A=1"},
       {"A=1", "X=8"},
       {"A=1", "X=8"},
       {"A=1", "X=8"},
       {}},
      {"both add one name with other data",
       {"A=1"},
       {"A=1", "X=8"},
       {"X=9", "A=1"},
       {"A=1", "X=8", "X (theirs)=9"},
       {"both added: X -> X (theirs)"}},
      {"theirs renames a part to the name of ours' new part",
       {"A=1", "B=2"},
       {"A=1", "B=2", "X=8"},
       {"A=1", "X=2"},
       {"A=1", "X=8", "X (theirs)=2"},
       {"name taken: X -> X (theirs)"}},
      {"a name \"(theirs)\" already taken gets a number",
       {"A=1", "A (theirs)=5"},
       {"A=10", "A (theirs)=5"},
       {"A=11", "A (theirs)=5"},
       {"A=10", "A (theirs 2)=11", "A (theirs)=5"},
       {"both changed: A -> A (theirs 2)"}},
      {"only theirs moved parts: theirs' order, ours' addition after its predecessor",
       {"A=1", "B=2", "C=3"},
       {"A=1", "X=8", "B=2", "C=3"},
       {"B=2", "C=3", "A=1"},
       {"B=2", "C=3", "A=1", "X=8"},
       {}},
      {"both moved parts: ours' order",
       {"A=1", "B=2", "C=3"},
       {"C=3", "A=1", "B=2"},
       {"B=2", "C=3", "A=1"},
       {"C=3", "A=1", "B=2"},
       {}},
      {"no common base (both added the file): one part each and one in common",
       {},
       {"A=1", "B=2"},
       {"A=1", "C=3"},
       {"A=1", "B=2", "C=3"},
       {}},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.what);
    const PartList base(c.base), ours(c.ours), theirs(c.theirs);
    // The arguments go base, ours, theirs; the conflict cases show that ours' part keeps the plain
    // name.
    const cli::LibraryMerge merge = cli::mergeLibraries(base.list(), ours.list(), theirs.list());
    Parts merged;
    // Each merged part is turned back into NAME=DATA so it compares with the case's list.
    for (const cli::MergedPart& part : merge.parts)
      merged.push_back(toolkit::toUtf8(part.name) + "=" + toolkit::toUtf8(part.data));
    EXPECT_EQ(merged, c.merged);
    std::vector<std::string> conflicts;
    for (const cli::MergeConflict& conflict : merge.conflicts) {
      conflicts.push_back(conflictWord(conflict.kind) + ": " + toolkit::toUtf8(conflict.name) +
                          " -> " + toolkit::toUtf8(conflict.theirsName));
    }
    EXPECT_EQ(conflicts, c.conflicts);
  }
}

TEST(LibraryMerge, SwappingThemMakesTheSameConflictFreeMerge) {
  // Without a conflict, which side is ours changes only the order.
  const PartList base({"A=1", "B=2", "C=3", "D=4"});
  const PartList ours({"A=10", "B2=2", "D=4", "X=8"});
  const PartList theirs({"A=1", "B=2", "C=3", "D=40", "Y=9"});
  // The result is sorted, so the two merges compare as sets of NAME=DATA.
  const auto names = [](const cli::LibraryMerge& merge) {
    std::vector<std::string> all;
    for (const cli::MergedPart& part : merge.parts)
      all.push_back(toolkit::toUtf8(part.name) + "=" + toolkit::toUtf8(part.data));
    std::sort(all.begin(), all.end());
    return all;
  };
  const cli::LibraryMerge one = cli::mergeLibraries(base.list(), ours.list(), theirs.list());
  const cli::LibraryMerge other = cli::mergeLibraries(base.list(), theirs.list(), ours.list());
  EXPECT_TRUE(one.conflicts.empty());
  EXPECT_EQ(names(one), (Parts{"A=10", "B2=2", "D=40", "X=8", "Y=9"}));
  EXPECT_EQ(names(one), names(other));
}

// Turns diffLibraries' changes into lines like the text report. oldPos indexes the old list and
// newPos the new one, and changed and moved parts are named by their new name.
std::vector<std::string> changeLines(const Parts& oldParts, const Parts& newParts, bool withOrder) {
  const PartList before(oldParts), after(newParts);
  const cli::LibraryDiff diff = cli::diffLibraries(before.list(), after.list(), withOrder);
  std::vector<std::string> lines;
  for (const cli::PartChange& change : diff.changes) {
    const auto name = [](const PartList& parts, int pos) {
      return toolkit::toUtf8(parts.list()[pos].name);
    };
    switch (change.kind) {
      case cli::ChangeKind::Added:
        lines.push_back("+ " + name(after, change.newPos));
        break;
      case cli::ChangeKind::Removed:
        lines.push_back("- " + name(before, change.oldPos));
        break;
      case cli::ChangeKind::Changed:
        lines.push_back("~ " + name(after, change.newPos));
        break;
      case cli::ChangeKind::Renamed:
        lines.push_back("> " + name(before, change.oldPos) + " -> " + name(after, change.newPos));
        break;
      case cli::ChangeKind::Moved:
        lines.push_back("^ " + name(after, change.newPos));
        break;
    }
  }
  return lines;
}

// withOrder asks for Moved entries too; without it, a change of order alone makes no difference.
TEST(LibraryDiff, ChangesInTheNewOrder) {
  struct Case {
    const char* what;
    Parts oldParts, newParts;
    bool withOrder;
    std::vector<std::string> lines;
  };
  // In 'same data under several names', A and B both hold empty data, as do P and Q, so A pairs
  // with P and B with Q by position, and C gives no line. In the fifth case D both changes and
  // moves, giving '~ D' and then '^ D', while A and B keep their order and are not moved.
  const std::vector<Case> cases = {
      {"equal", {"A=1", "B=2"}, {"A=1", "B=2"}, false, {}},
      {"each kind, a removed part where it stood",
       {"R=0", "A=1", "B=2", "C=3", "D=4"},
       {"A=10", "X=9", "B2=2", "D=4"},
       false,
       {"- R", "~ A", "+ X", "> B -> B2", "- C"}},
      {"same data under several names pair up in order",
       {"A=", "B=", "C=1"},
       {"C=1", "P=", "Q="},
       false,
       {"> A -> P", "> B -> Q"}},
      {"a name kept with other data is a change, even when its old data turns up elsewhere",
       {"A=1", "B=2"},
       {"A=2", "C=1"},
       false,
       {"~ A", "- B", "+ C"}},
      {"without --order a new order is no difference",
       {"A=1", "B=2", "C=3", "D=4"},
       {"B=2", "C=3", "D=4", "A=1"},
       false,
       {}},
      {"one part moved to the end",
       {"A=1", "B=2", "C=3", "D=4"},
       {"B=2", "C=3", "D=4", "A=1"},
       true,
       {"^ A"}},
      {"changed, renamed and moved, with additions and removals around",
       {"A=1", "B=2", "C=3", "D=4"},
       {"D=40", "X=9", "A=1", "B2=2"},
       true,
       {"~ D", "^ D", "+ X", "> B -> B2", "- C"}},
      {"moved and changed gives two lines",
       {"A=1", "B=2", "C=3"},
       {"B=2", "C=3", "A=10"},
       true,
       {"~ A", "^ A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(changeLines(c.oldParts, c.newParts, c.withOrder), c.lines);
  }
}

// Before holds A, B, C, D and after holds B, A, C2, X, Y: X and Y are added, D is removed, B is
// changed and C is renamed to C2, and with order counted one of A and B is moved.
TEST(LibraryDiff, SummaryCountsEachKind) {
  const PartList before({"A=1", "B=2", "C=3", "D=4"});
  const PartList after({"B=20", "A=1", "C2=3", "X=9", "Y=8"});
  // summary(false) leaves out the moved count and summary(true) appends it.
  EXPECT_EQ(cli::diffLibraries(before.list(), after.list(), false).summary(false),
            "2 added, 1 removed, 1 changed, 1 renamed");
  EXPECT_EQ(cli::diffLibraries(before.list(), after.list(), true).summary(true),
            "2 added, 1 removed, 1 changed, 1 renamed, 1 moved");
}

}  // namespace
