#pragma once
// Which part of one version of a library is which part of another: the same name, or else the
// same data under another name (a rename). The diff and the merge driver both start from it.
#include <span>
#include <vector>

#include "libcore/library_writer.h"

namespace cli {

struct PartMatch {
  // For each part of `from`, its index in `to`, or -1 when `to` no longer holds it.
  std::vector<int> toIndex;
  // For each part of `to`, its index in `from`, or -1 when it is new.
  std::vector<int> fromIndex;
};

// Matches parts by name first. A part of `from` without a namesake in `to` and a part of `to`
// without one in `from` whose data are the same are one part renamed; where several have the
// same data they pair up in their order. Names are unique within each version, as in every
// library that reads whole.
PartMatch matchParts(std::span<const libcore::LibraryPart> from,
                     std::span<const libcore::LibraryPart> to);

}  // namespace cli
