#include "toolkit/image_store.h"

namespace toolkit {

bool ImageStore::add(std::u16string key, const PreviewImage& image) {
  // Stored first, so that the index can refer to the stored key; taken back when it is taken.
  const int index = count();
  keys_.push_back(std::move(key));
  if (!index_.try_emplace(keys_.back(), index).second) {
    keys_.pop_back();
    return false;
  }
  const auto block = static_cast<std::size_t>(index / kBlockSize);
  if (block == blocks_.size()) blocks_.emplace_back().reserve(kBlockSize);
  blocks_[block].push_back(image);
  return true;
}

void ImageStore::clear() {
  for (std::vector<PreviewImage>& block : blocks_)
    block.clear();
  keys_.clear();
  index_.clear();
}

std::optional<int> ImageStore::indexOf(std::u16string_view key) const {
  const auto entry = index_.find(key);
  if (entry == index_.end()) return std::nullopt;
  return entry->second;
}

const PreviewImage* ImageStore::find(std::u16string_view key) const {
  const auto entry = index_.find(key);
  return entry == index_.end() ? nullptr : &image(entry->second);
}

}  // namespace toolkit
