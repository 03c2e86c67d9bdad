#pragma once
// The three-way merge of a library, part by part, behind 'partshelf-cli merge'.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "libcore/library_writer.h"

namespace cli {

enum class ConflictKind {
  ChangedOnBothSides,  // both changed a part's data or name, each its own way
  ChangedInOursRemovedInTheirs,
  RemovedInOursChangedInTheirs,
  AddedOnBothSides,  // both added a part under one name, with other data
  NameTakenInOurs,   // theirs gave a part a name that ours gives another part
};

struct MergeConflict {
  ConflictKind kind = ConflictKind::ChangedOnBothSides;
  std::u16string name;        // ours' name of the part (the base's, when ours removed it)
  std::u16string theirsName;  // what theirs' version is called in the result; empty when none
};

struct MergedPart {
  std::u16string name;
  std::u16string_view data;  // a view into one of the merged versions
};

struct LibraryMerge {
  std::vector<MergedPart> parts;
  std::vector<MergeConflict> conflicts;  // in the order of the parts they concern
};

// Merges the changes ours and theirs made to base (see matchParts() for what is one part):
// a change on one side only is taken, the same change on both sides once, and a name and a data
// change of one part on different sides both. The parts keep ours' order, or theirs' when only
// theirs moved parts; a part only the other side holds stands after the nearest part before it
// there that both hold (after the leading side's own additions there), or first. In a conflict
// ours' version keeps its name and place and theirs' follows it directly as "NAME (theirs)"
// (" (theirs 2)" and so on when that name is taken), so the result still holds unique names.
LibraryMerge mergeLibraries(std::span<const libcore::LibraryPart> base,
                            std::span<const libcore::LibraryPart> ours,
                            std::span<const libcore::LibraryPart> theirs);

}  // namespace cli
