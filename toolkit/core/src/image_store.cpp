#include "toolkit/image_store.h"

namespace toolkit {

bool ImageStore::add(std::u16string key, const PreviewImage& image) {
  if (!index_.try_emplace(key, count()).second) return false;
  items_.push_back(Item{std::move(key), image});
  return true;
}

void ImageStore::clear() {
  items_.clear();
  index_.clear();
}

std::optional<int> ImageStore::indexOf(std::u16string_view key) const {
  const auto entry = index_.find(key);
  if (entry == index_.end()) return std::nullopt;
  return entry->second;
}

const PreviewImage* ImageStore::find(std::u16string_view key) const {
  const auto entry = index_.find(key);
  return entry == index_.end() ? nullptr : &items_[entry->second].image;
}

}  // namespace toolkit
