/*
 * Pairs the parts of two library versions in two passes: first by equal name, then by equal data
 * among the parts still unpaired on both sides. Both passes fill PartMatch's two vectors together,
 * so toIndex[i] is j exactly when fromIndex[j] is i.
 */
#include "part_match.h"

#include <string_view>
#include <unordered_map>

namespace cli {

PartMatch matchParts(std::span<const libcore::LibraryPart> from,
                     std::span<const libcore::LibraryPart> to) {
  // Every part starts unmatched (-1) on both sides.
  PartMatch match{std::vector<int>(from.size(), -1), std::vector<int>(to.size(), -1)};
  std::unordered_map<std::u16string_view, int> fromByName;
  fromByName.reserve(from.size());
  for (int i = 0; i < static_cast<int>(from.size()); ++i)
    fromByName.try_emplace(from[i].name, i);
  for (int j = 0; j < static_cast<int>(to.size()); ++j) {
    const auto found = fromByName.find(to[j].name);
    // A from part that is already paired is skipped, so a name repeated in to pairs only its first
    // occurrence.
    if (found == fromByName.end() || match.toIndex[found->second] >= 0) continue;
    match.toIndex[found->second] = j;
    match.fromIndex[j] = found->second;
  }

  // The parts left on each side, paired by their data in order of appearance.
  struct Waiting {
    std::vector<int> parts;
    std::size_t next = 0;
  };
  // Keyed by data; each list holds the unpaired from parts in index order, and next marks the
  // first one not yet taken.
  std::unordered_map<std::u16string_view, Waiting> goneByData;
  for (int i = 0; i < static_cast<int>(from.size()); ++i) {
    if (match.toIndex[i] < 0) goneByData[from[i].data].parts.push_back(i);
  }
  // With nothing left unpaired in from, no rename is possible, so the second pass is skipped.
  if (goneByData.empty()) return match;
  for (int j = 0; j < static_cast<int>(to.size()); ++j) {
    if (match.fromIndex[j] >= 0) continue;
    const auto found = goneByData.find(to[j].data);
    if (found == goneByData.end() || found->second.next == found->second.parts.size()) continue;
    // Pairs in order of appearance: if from parts 2 and 5 share data with to parts 3 and 7, 2
    // pairs with 3 and 5 with 7.
    const int i = found->second.parts[found->second.next++];
    match.toIndex[i] = j;
    match.fromIndex[j] = i;
  }
  return match;
}

}  // namespace cli
