#include "libcore/part_collection.h"

#include <utility>

#include "toolkit/text.h"

namespace libcore {

std::u16string PartCollection::keyFor(PartId id) {
  return u"key_" + toolkit::decimal(id);
}

PartId PartCollection::newId(std::u16string data) {
  const auto id = static_cast<PartId>(data_.size());
  data_.push_back(ownData_.emplace_back(std::move(data)));
  return id;
}

PartId PartCollection::newReadId(std::u16string_view data) {
  const auto id = static_cast<PartId>(data_.size());
  ownData_.emplace_back();
  data_.push_back(data);
  return id;
}

std::u16string_view PartCollection::keepReadText(std::u16string text) {
  readText_ = std::make_unique<const std::u16string>(std::move(text));
  return *readText_;
}

void PartCollection::insert(int pos, PartEntry entry) {
  names_.insert(entry.name);
  entries_.insert(entries_.begin() + pos, std::move(entry));
}

void PartCollection::erase(int pos) {
  if (const auto found = names_.find(std::u16string_view(entries_[pos].name));
      found != names_.end()) {
    names_.erase(found);
  }
  entries_.erase(entries_.begin() + pos);
}

void PartCollection::rename(int pos, std::u16string name) {
  std::u16string& current = entries_[pos].name;
  if (const auto found = names_.find(std::u16string_view(current)); found != names_.end()) {
    names_.erase(found);
  }
  names_.insert(name);
  current = std::move(name);
}

void PartCollection::setData(PartId id, std::u16string data) {
  ownData_[id] = std::move(data);
  data_[id] = ownData_[id];
}

void PartCollection::clear() {
  entries_.clear();
  names_.clear();
  data_.clear();
  ownData_.clear();
  readText_.reset();
}

}  // namespace libcore
