#pragma once
// What changed between two versions of a library, part by part.
#include <span>
#include <string>
#include <vector>

#include "libcore/library_writer.h"

namespace cli {

enum class ChangeKind {
  Added,    // a new name with new data
  Removed,  // gone, its data nowhere under a new name
  Changed,  // the same name, other data
  Renamed,  // the same data under a new name
  Moved,    // another place among the parts both versions hold
};

struct PartChange {
  ChangeKind kind = ChangeKind::Added;
  int oldPos = -1;  // in the old version; -1 for an added part
  int newPos = -1;  // in the new version; -1 for a removed part
};

struct LibraryDiff {
  // In the new version's order; a removed part where it stood, after the part that came before
  // it and is still there. A part both changed and moved has two changes.
  std::vector<PartChange> changes;

  int count(ChangeKind kind) const;
  // "3 added, 1 removed, 2 changed, 1 renamed", and ", 1 moved" when moves were looked for.
  std::string summary(bool withOrder) const;
};

// Compares the versions part by part (see matchParts()). Moves are looked for only when
// `withOrder`: the parts both versions hold keep the longest run they can in their old order,
// and the others count as moved.
LibraryDiff diffLibraries(std::span<const libcore::LibraryPart> oldParts,
                          std::span<const libcore::LibraryPart> newParts, bool withOrder);

}  // namespace cli
