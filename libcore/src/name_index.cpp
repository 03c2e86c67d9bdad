#include "libcore/name_index.h"

#include <functional>

namespace libcore {

std::uint32_t NameIndex::hashOf(std::u16string_view name) {
  return static_cast<std::uint32_t>(std::hash<std::u16string_view>{}(name));
}

std::size_t NameIndex::slotFor(std::u16string_view name, std::uint32_t hash, Names names) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.id < 0 || (slot.hash == hash && names[slot.id] == name)) return i;
  }
}

bool NameIndex::contains(std::u16string_view name, Names names) const {
  if (slots_.empty()) return false;
  return slots_[slotFor(name, hashOf(name), names)].id >= 0;
}

bool NameIndex::insert(PartId id, Names names) {
  if (2 * (count_ + 1) > slots_.size()) grow(names);
  const std::uint32_t hash = hashOf(names[id]);
  Slot& slot = slots_[slotFor(names[id], hash, names)];
  if (slot.id >= 0) return false;
  slot = Slot{id, hash};
  ++count_;
  return true;
}

void NameIndex::erase(PartId id, Names names) {
  const std::size_t mask = slots_.size() - 1;
  std::size_t hole = slotFor(names[id], hashOf(names[id]), names);
  slots_[hole] = Slot{};
  --count_;
  // Moves back every entry of the run after the hole that may no longer be found past it, so that
  // a search never stops at an empty slot before its entry.
  for (std::size_t i = (hole + 1) & mask; slots_[i].id >= 0; i = (i + 1) & mask) {
    const std::size_t home = slots_[i].hash & mask;
    // The entry at i stays when its home lies cyclically in (hole, i].
    const bool stays = hole <= i ? (home > hole && home <= i) : (home > hole || home <= i);
    if (stays) continue;
    slots_[hole] = slots_[i];
    slots_[i] = Slot{};
    hole = i;
  }
}

void NameIndex::clear() {
  slots_.clear();
  count_ = 0;
}

void NameIndex::grow(Names names) {
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 16 : 2 * old.size(), Slot{});
  for (const Slot& slot : old) {
    if (slot.id >= 0) slots_[slotFor(names[slot.id], slot.hash, names)] = slot;
  }
}

}  // namespace libcore
