#include "library_diff.h"

#include <algorithm>

#include "part_match.h"

namespace cli {
namespace {

// Marks the parts of the new version that keep their old order: the longest strictly rising run
// of old positions, found in n log n steps. The rest of those present in both were moved.
std::vector<bool> keptInOrder(const std::vector<int>& fromIndex) {
  std::vector<int> present;  // new positions of the parts the old version held
  for (int p = 0; p < static_cast<int>(fromIndex.size()); ++p) {
    if (fromIndex[p] >= 0) present.push_back(p);
  }
  // tails[k]: the index in `present` that ends the best rising run of length k + 1 found so far.
  std::vector<int> tails;
  std::vector<int> before(present.size(), -1);
  for (int i = 0; i < static_cast<int>(present.size()); ++i) {
    const int old = fromIndex[present[i]];
    const auto at = std::lower_bound(tails.begin(), tails.end(), old, [&](int t, int value) {
      return fromIndex[present[t]] < value;
    });
    if (at != tails.begin()) before[i] = *(at - 1);
    if (at == tails.end()) {
      tails.push_back(i);
    } else {
      *at = i;
    }
  }
  std::vector<bool> kept(fromIndex.size(), false);
  for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = before[i])
    kept[present[i]] = true;
  return kept;
}

}  // namespace

int LibraryDiff::count(ChangeKind kind) const {
  return static_cast<int>(std::count_if(changes.begin(), changes.end(),
                                        [&](const PartChange& c) { return c.kind == kind; }));
}

std::string LibraryDiff::summary(bool withOrder) const {
  std::string line = std::to_string(count(ChangeKind::Added)) + " added, " +
                     std::to_string(count(ChangeKind::Removed)) + " removed, " +
                     std::to_string(count(ChangeKind::Changed)) + " changed, " +
                     std::to_string(count(ChangeKind::Renamed)) + " renamed";
  if (withOrder) line += ", " + std::to_string(count(ChangeKind::Moved)) + " moved";
  return line;
}

LibraryDiff diffLibraries(std::span<const libcore::LibraryPart> oldParts,
                          std::span<const libcore::LibraryPart> newParts, bool withOrder) {
  const PartMatch match = matchParts(oldParts, newParts);

  // removedAfter[p + 1]: the removed parts that stood after the part now at new position p
  // (removedAfter[0]: before every part still there).
  std::vector<std::vector<int>> removedAfter(newParts.size() + 1);
  int lastKept = -1;
  for (int i = 0; i < static_cast<int>(oldParts.size()); ++i) {
    if (match.toIndex[i] >= 0) {
      lastKept = match.toIndex[i];
    } else {
      removedAfter[lastKept + 1].push_back(i);
    }
  }
  std::vector<bool> kept;
  if (withOrder) kept = keptInOrder(match.fromIndex);

  LibraryDiff diff;
  const auto addRemoved = [&](int slot) {
    for (const int i : removedAfter[slot])
      diff.changes.push_back({ChangeKind::Removed, i, -1});
  };
  addRemoved(0);
  for (int p = 0; p < static_cast<int>(newParts.size()); ++p) {
    const int i = match.fromIndex[p];
    if (i < 0) {
      diff.changes.push_back({ChangeKind::Added, -1, p});
    } else if (oldParts[i].name != newParts[p].name) {
      diff.changes.push_back({ChangeKind::Renamed, i, p});
    } else if (oldParts[i].data != newParts[p].data) {
      diff.changes.push_back({ChangeKind::Changed, i, p});
    }
    if (i >= 0 && withOrder && !kept[p]) diff.changes.push_back({ChangeKind::Moved, i, p});
    addRemoved(p + 1);
  }
  return diff;
}

}  // namespace cli
