#pragma once
// The parts of a library in list order: each part's name and identity, the names and data the
// identities lead to, and an index of the names, so that whether a name is taken is one lookup.
// It only stores; the document (document.h) owns the one collection of a library and makes every
// change to it.
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "libcore/name_index.h"

namespace libcore {

// PartId (name_index.h) is a part's identity within its document: given when the part enters it,
// kept through renames, data changes, its removal and the undoing of that, and never given again
// until the document is emptied. Previews and undo steps refer to parts by it, never by name.

// One listed part.
struct PartEntry {
  std::u16string name;
  // Its data is partData(id); its key is keyFor(id).
  PartId id = 0;
};

class PartCollection {
 public:
  // "key_" + id in decimal: how a part's identity shows (partshelf-cli, the debug views).
  static std::u16string keyFor(PartId id);

  PartCollection() = default;
  PartCollection(PartCollection&&) noexcept = default;
  PartCollection& operator=(PartCollection&&) noexcept = default;

  // Entries, positions 0 .. count() - 1 in list order.
  int count() const { return static_cast<int>(entries_.size()); }
  const PartEntry& entry(int pos) const { return entries_[pos]; }
  std::span<const PartEntry> entries() const { return entries_; }
  // The data of the entry at pos. The view lasts until that data is replaced or the collection
  // emptied.
  std::u16string_view dataOf(int pos) const { return data_[entries_[pos].id]; }
  // The data of every identity handed out, listed or not: ids 0 .. idCount() - 1.
  int idCount() const { return static_cast<int>(data_.size()); }
  std::u16string_view partData(PartId id) const { return data_[id]; }
  // True when a listed part bears exactly this name.
  bool nameTaken(std::u16string_view name) const { return index_.contains(name, names_); }

  // A new identity holding this name and data; not listed. A name or data that is a piece of the
  // text given to keepReadText() stays a piece of it; anything else is copied.
  PartId newId(std::u16string_view name, std::u16string data);
  PartId newReadId(std::u16string_view name, std::u16string_view data);
  // Keeps the decoded text of the library being read, so that the parts read from it keep their
  // names and data as pieces of it instead of copies, which would double the memory a library
  // takes and the time it takes to open. Kept until clear(). Returns the kept text.
  std::u16string_view keepReadText(std::u16string text);

  // Lists the identity at pos, under the name it holds; false, and nothing listed, when another
  // part bears that name.
  bool insert(int pos, PartId id);
  void erase(int pos);
  // The part at pos, and its identity, take the name, which no other part may bear.
  void rename(int pos, std::u16string_view name);
  void setData(PartId id, std::u16string data);
  // No entries, no identities, no kept text.
  void clear();

 private:
  bool inReadText(std::u16string_view text) const;
  // text as a piece of the kept read text when it is one, else as a copy in own.
  std::u16string_view keep(std::u16string_view text, std::u16string& own) const;

  std::vector<PartEntry> entries_;
  // The names and data tables, by identity. A name or data is a piece of the kept read text, or
  // the identity's own string in ownNames_ or ownData_ (a part added, renamed or edited, a part
  // read without a name). Neither moves while a view refers to it: the read text is held by
  // pointer, and a deque never moves its strings.
  std::vector<std::u16string_view> names_;
  std::vector<std::u16string_view> data_;
  std::deque<std::u16string> ownNames_;
  std::deque<std::u16string> ownData_;
  std::unique_ptr<const std::u16string> readText_;
  NameIndex index_;
};

}  // namespace libcore
