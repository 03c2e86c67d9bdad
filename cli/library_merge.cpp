#include "library_merge.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "part_match.h"
#include "toolkit/text.h"

namespace cli {
namespace {

using Parts = std::span<const libcore::LibraryPart>;

// One part of the result, its name still without the suffix of theirs' version.
struct Item {
  std::u16string_view name;
  std::u16string_view data;
  bool theirsName = false;  // theirs chose the name: it gives way to a part ours names so
  bool suffixed = false;    // theirs' version in a conflict: "NAME (theirs)"
  int primary = -1;         // ours' version, which a suffixed item directly follows
  int conflict = -1;        // the conflict it stands for
};

class Merger {
 public:
  Merger(Parts base, Parts ours, Parts theirs)
      : base_(base),
        ours_(ours),
        theirs_(theirs),
        oursMatch_(matchParts(base, ours)),
        theirsMatch_(matchParts(base, theirs)),
        itemOfOurs_(ours.size(), -1),
        itemOfTheirs_(theirs.size(), -1) {}

  LibraryMerge run() {
    for (int b = 0; b < static_cast<int>(base_.size()); ++b)
      mergeBasePart(b);
    mergeAdditions();
    giveWayToOursNames();
    const std::vector<int> order = layout();
    return result(order);
  }

 private:
  int addItem(Item item) {
    items_.push_back(item);
    return static_cast<int>(items_.size()) - 1;
  }
  void addConflict(ConflictKind kind, std::u16string_view name, int item) {
    items_[item].conflict = static_cast<int>(conflicts_.size());
    conflicts_.push_back({kind, std::u16string(name), {}});
  }
  // Theirs' version of a part, after ours' version `primary` (none: -1).
  int addTheirsVersion(const libcore::LibraryPart& part, int primary) {
    return addItem({part.name, part.data, true, true, primary});
  }

  void mergeBasePart(int b) {
    const libcore::LibraryPart& was = base_[b];
    const int o = oursMatch_.toIndex[b];
    const int t = theirsMatch_.toIndex[b];
    const auto same = [&](const libcore::LibraryPart& part) {
      return part.name == was.name && part.data == was.data;
    };
    if (o < 0 && t < 0) return;
    if (o < 0) {
      if (same(theirs_[t])) return;
      itemOfTheirs_[t] = addTheirsVersion(theirs_[t], -1);
      addConflict(ConflictKind::RemovedInOursChangedInTheirs, was.name, itemOfTheirs_[t]);
      return;
    }
    const libcore::LibraryPart& our = ours_[o];
    if (t < 0) {
      if (same(our)) return;
      itemOfOurs_[o] = addItem({our.name, our.data});
      addConflict(ConflictKind::ChangedInOursRemovedInTheirs, our.name, itemOfOurs_[o]);
      return;
    }
    const libcore::LibraryPart& their = theirs_[t];
    const bool oursRenamed = our.name != was.name;
    const bool theirsRenamed = their.name != was.name;
    const bool namesAgree = !oursRenamed || !theirsRenamed || our.name == their.name;
    const bool dataAgree = our.data == was.data || their.data == was.data || our.data == their.data;
    if (namesAgree && dataAgree) {
      const bool theirsName = theirsRenamed && !oursRenamed;
      const int item = addItem({theirsName ? their.name : our.name,
                                their.data == was.data ? our.data : their.data, theirsName});
      itemOfOurs_[o] = itemOfTheirs_[t] = item;
      return;
    }
    const int item = addItem({our.name, our.data});
    itemOfOurs_[o] = itemOfTheirs_[t] = item;
    addConflict(ConflictKind::ChangedOnBothSides, our.name, addTheirsVersion(their, item));
  }

  void mergeAdditions() {
    std::unordered_map<std::u16string_view, int> oursAdded;
    for (int o = 0; o < static_cast<int>(ours_.size()); ++o) {
      if (oursMatch_.fromIndex[o] >= 0) continue;
      itemOfOurs_[o] = addItem({ours_[o].name, ours_[o].data});
      oursAdded.emplace(ours_[o].name, itemOfOurs_[o]);
    }
    for (int t = 0; t < static_cast<int>(theirs_.size()); ++t) {
      if (theirsMatch_.fromIndex[t] >= 0) continue;
      const libcore::LibraryPart& their = theirs_[t];
      const auto found = oursAdded.find(their.name);
      if (found == oursAdded.end()) {
        itemOfTheirs_[t] = addItem({their.name, their.data, true});
        continue;
      }
      itemOfTheirs_[t] = found->second;
      if (items_[found->second].data == their.data) continue;
      addConflict(ConflictKind::AddedOnBothSides, their.name,
                  addTheirsVersion(their, found->second));
    }
  }

  // A name theirs chose for one part and ours for another (theirs renamed a part to a name ours
  // gave a new part, say) stays with ours' part.
  void giveWayToOursNames() {
    std::unordered_map<std::u16string_view, int> oursNames;
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
      if (!items_[i].theirsName && !items_[i].suffixed) oursNames.emplace(items_[i].name, i);
    }
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
      Item& item = items_[i];
      if (!item.theirsName || item.suffixed) continue;
      const auto found = oursNames.find(item.name);
      if (found == oursNames.end()) continue;
      item.suffixed = true;
      item.primary = found->second;
      addConflict(ConflictKind::NameTakenInOurs, item.name, i);
    }
  }

  // True when the parts a side kept of the base stand in the base's order.
  static bool keepsBaseOrder(const PartMatch& match) {
    int last = -1;
    for (const int b : match.fromIndex) {
      if (b < 0) continue;
      if (b < last) return false;
      last = b;
    }
    return true;
  }

  // The items in the result's order: those of the leading side in its order, each followed by
  // theirs' versions of it. An item only the other side holds comes after the nearest item
  // before it there that both hold (or first), and after the leading side's own items that
  // follow that one: ours' additions come before theirs' at one place.
  std::vector<int> layout() const {
    const bool theirsLead = keepsBaseOrder(oursMatch_) && !keepsBaseOrder(theirsMatch_);
    const std::vector<int>& leading = theirsLead ? itemOfTheirs_ : itemOfOurs_;
    const std::vector<int>& other = theirsLead ? itemOfOurs_ : itemOfTheirs_;
    const auto placed = [&](int item) {
      return items_[item].primary >= 0 ? items_[item].primary : item;
    };

    const std::size_t n = items_.size();
    std::vector<bool> led(n, false);
    for (const int item : leading) {
      if (item >= 0) led[placed(item)] = true;
    }
    std::vector<bool> shared(n, false);
    std::vector<std::vector<int>> followers(n + 1);  // followers[n]: those before any shared item
    std::vector<bool> attached(n, false);
    int anchor = static_cast<int>(n);
    for (const int item : other) {
      if (item < 0) continue;
      const int at = placed(item);
      if (led[at]) {
        shared[at] = true;
        anchor = at;
      } else if (!attached[at]) {
        attached[at] = true;
        followers[anchor].push_back(at);
      }
    }
    std::vector<std::vector<int>> versions(n);  // theirs' versions after ours'
    for (int i = 0; i < static_cast<int>(n); ++i) {
      if (items_[i].primary >= 0) versions[items_[i].primary].push_back(i);
    }

    std::vector<int> order;
    order.reserve(n);
    const auto put = [&](int item) {
      order.push_back(item);
      order.insert(order.end(), versions[item].begin(), versions[item].end());
    };
    const std::vector<int>* pending = &followers[n];
    const auto putPending = [&] {
      for (const int item : *pending)
        put(item);
    };
    std::vector<bool> done(n, false);
    for (const int item : leading) {
      if (item < 0 || done[placed(item)]) continue;
      const int at = placed(item);
      done[at] = true;
      if (shared[at]) {
        putPending();
        pending = &followers[at];
      }
      put(at);
    }
    putPending();
    return order;
  }

  LibraryMerge result(const std::vector<int>& order) {
    std::unordered_set<std::u16string> taken;
    for (const Item& item : items_) {
      if (!item.suffixed) taken.emplace(item.name);
    }
    LibraryMerge merge;
    merge.parts.reserve(order.size());
    std::vector<int> positionOf(items_.size(), 0);
    for (const int i : order) {
      const Item& item = items_[i];
      positionOf[i] = static_cast<int>(merge.parts.size());
      if (!item.suffixed) {
        merge.parts.push_back({std::u16string(item.name), item.data});
        continue;
      }
      std::u16string name = std::u16string(item.name) + u" (theirs)";
      for (long long k = 2; taken.contains(name); ++k)
        name = std::u16string(item.name) + u" (theirs " + toolkit::decimal(k) + u")";
      taken.insert(name);
      conflicts_[item.conflict].theirsName = name;
      merge.parts.push_back({std::move(name), item.data});
    }
    std::vector<int> conflictItem(conflicts_.size(), 0);
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
      if (items_[i].conflict >= 0) conflictItem[items_[i].conflict] = i;
    }
    std::vector<int> byPlace(conflicts_.size());
    for (int c = 0; c < static_cast<int>(byPlace.size()); ++c)
      byPlace[c] = c;
    std::ranges::stable_sort(byPlace, {}, [&](int c) { return positionOf[conflictItem[c]]; });
    for (const int c : byPlace)
      merge.conflicts.push_back(std::move(conflicts_[c]));
    return merge;
  }

  Parts base_, ours_, theirs_;
  PartMatch oursMatch_, theirsMatch_;
  std::vector<int> itemOfOurs_, itemOfTheirs_;
  std::vector<Item> items_;
  std::vector<MergeConflict> conflicts_;
};

}  // namespace

LibraryMerge mergeLibraries(std::span<const libcore::LibraryPart> base,
                            std::span<const libcore::LibraryPart> ours,
                            std::span<const libcore::LibraryPart> theirs) {
  return Merger(base, ours, theirs).run();
}

}  // namespace cli
