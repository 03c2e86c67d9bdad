#pragma once
// Which names the listed parts bear, for telling in one lookup whether a name is taken: an
// open-addressing table of part identities, at most half full, each with its name's hash. It keeps
// no names itself; every call gets the names of all identities, which the collection keeps.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace libcore {

using PartId = std::int32_t;

class NameIndex {
 public:
  using Names = std::span<const std::u16string_view>;  // indexed by identity

  bool contains(std::u16string_view name, Names names) const;
  // The identity, under names[id], unless that name is in the index already: then false.
  bool insert(PartId id, Names names);
  // The identity, which is in the index under names[id].
  void erase(PartId id, Names names);
  void clear();

 private:
  struct Slot {
    PartId id = -1;  // -1: empty
    std::uint32_t hash = 0;
  };

  static std::uint32_t hashOf(std::u16string_view name);
  // The slot holding name, or the empty one where it would go.
  std::size_t slotFor(std::u16string_view name, std::uint32_t hash, Names names) const;
  void grow(Names names);

  std::vector<Slot> slots_;  // a power of two long, or empty
  std::size_t count_ = 0;
};

}  // namespace libcore
