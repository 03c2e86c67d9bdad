/*
 * Holds the parts of a document by dense ids, with each part's name and data kept as views in
 * names_ and data_. Each view points either into the read text that keepReadText holds, or into
 * the own string at the same id in ownNames_ or ownData_. entries_ is the shown order of name and
 * id pairs. index_ hashes the names through names_ so that a duplicate name is refused. clear
 * drops all of these together.
 */
#include "libcore/part_collection.h"

#include <functional>
#include <utility>

#include "toolkit/text.h"

namespace libcore {

std::u16string PartCollection::keyFor(PartId id) {
  return u"key_" + toolkit::decimal(id);
}

bool PartCollection::inReadText(std::u16string_view text) const {
  // Compared as addresses in general: the read text is one array, the view may point anywhere.
  const std::less<const char16_t*> before;
  // Both view ends must fall within the read text, so a view that ends exactly at its end counts
  // as inside. Without read text the answer is always false.
  return readText_ && !before(text.data(), readText_->data()) &&
         !before(readText_->data() + readText_->size(), text.data() + text.size());
}

std::u16string_view PartCollection::keep(std::u16string_view text, std::u16string& own) const {
  if (inReadText(text)) return text;
  own = text;
  return own;
}

PartId PartCollection::newId(std::u16string_view name, std::u16string data) {
  // Ids are positions in data_, so they run 0, 1, 2 and are not reused until clear.
  const auto id = static_cast<PartId>(data_.size());
  names_.push_back(keep(name, ownNames_.emplace_back()));
  data_.push_back(ownData_.emplace_back(std::move(data)));
  return id;
}

PartId PartCollection::newReadId(std::u16string_view name, std::u16string_view data) {
  const auto id = static_cast<PartId>(data_.size());
  names_.push_back(keep(name, ownNames_.emplace_back()));
  // ownData_ still gains an empty string when the data stays a view, so the own strings keep the
  // same ids as data_.
  data_.push_back(keep(data, ownData_.emplace_back()));
  return id;
}

std::u16string_view PartCollection::keepReadText(std::u16string text) {
  // Replacing the text releases the previous one, so no part may still view it.
  readText_ = std::make_unique<const std::u16string>(std::move(text));
  return *readText_;
}

bool PartCollection::insert(int pos, PartId id) {
  // A name already in the index refuses the insert and leaves entries_ untouched.
  if (!index_.insert(id, names_)) return false;
  entries_.insert(entries_.begin() + pos, PartEntry{std::u16string(names_[id]), id});
  return true;
}

void PartCollection::erase(int pos) {
  index_.erase(entries_[pos].id, names_);
  entries_.erase(entries_.begin() + pos);
}

void PartCollection::rename(int pos, std::u16string_view name) {
  PartEntry& entry = entries_[pos];
  // The index finds a slot by hashing names_[id], so the entry must leave it under the old name
  // before names_ changes.
  index_.erase(entry.id, names_);
  entry.name = name;
  names_[entry.id] = keep(name, ownNames_[entry.id]);
  index_.insert(entry.id, names_);
}

void PartCollection::setData(PartId id, std::u16string data) {
  // The data is always taken into the own string, so a part read as a view of the file text stops
  // viewing it.
  ownData_[id] = std::move(data);
  data_[id] = ownData_[id];
}

void PartCollection::clear() {
  entries_.clear();
  names_.clear();
  data_.clear();
  ownNames_.clear();
  ownData_.clear();
  readText_.reset();
  index_.clear();
}

}  // namespace libcore
