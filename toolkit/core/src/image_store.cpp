/*
 * Keeps preview images by key, in the order they were added. An open-addressed index, a power of
 * two in size and probed linearly, maps each key's hash to its position. Each key's characters are
 * copied into character blocks that are never filled past their reserved room, so the string views
 * in keys_ stay valid. Images sit in fixed-size blocks addressed by position. add keeps the index
 * at most half full, which is what lets every probe reach an empty slot.
 */
#include "toolkit/image_store.h"

#include <algorithm>
#include <functional>

namespace toolkit {
namespace {

std::uint32_t hashOf(std::u16string_view key) {
  return static_cast<std::uint32_t>(std::hash<std::u16string_view>{}(key));
}

}  // namespace

bool ImageStore::add(std::u16string_view key, const PreviewImage& image) {
  // Grows before probing, so the index is never empty here. With 64 slots, the 33rd key gives 2*33
  // = 66 > 64, which doubles the index to 128.
  if (2 * (keys_.size() + 1) > slots_.size()) growIndex();
  const std::uint32_t hash = hashOf(key);
  Slot& slot = slots_[slotFor(key, hash)];
  if (slot.index >= 0) return false;
  slot = Slot{count(), hash};
  keys_.push_back(keepKey(key));
  // Positions are dense and count up from zero, so a new block is needed exactly when the position
  // is the first one past the last block.
  const auto block = static_cast<std::size_t>(slot.index / kImagesPerBlock);
  if (block == imageBlocks_.size()) imageBlocks_.emplace_back().reserve(kImagesPerBlock);
  imageBlocks_[block].push_back(image);
  return true;
}

void ImageStore::put(std::u16string_view key, const PreviewImage& image) {
  if (const std::optional<int> index = indexOf(key)) {
    imageBlocks_[static_cast<std::size_t>(*index / kImagesPerBlock)]
                [static_cast<std::size_t>(*index % kImagesPerBlock)] = image;
  } else {
    add(key, image);
  }
}

void ImageStore::clear() {
  for (std::vector<PreviewImage>& block : imageBlocks_)
    block.clear();
  for (std::u16string& block : characterBlocks_)
    block.clear();
  characterBlock_ = 0;
  keys_.clear();
  slots_.assign(slots_.size(), Slot{});
}

std::optional<int> ImageStore::indexOf(std::u16string_view key) const {
  if (slots_.empty()) return std::nullopt;
  const Slot& slot = slots_[slotFor(key, hashOf(key))];
  if (slot.index < 0) return std::nullopt;
  return slot.index;
}

const PreviewImage* ImageStore::find(std::u16string_view key) const {
  const std::optional<int> index = indexOf(key);
  return index ? &image(*index) : nullptr;
}

std::size_t ImageStore::slotFor(std::u16string_view key, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  // Stops at the slot holding the key or at the first empty one; with no empty slot at all it
  // would loop forever.
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& slot = slots_[i];
    if (slot.index < 0 || (slot.hash == hash && keys_[slot.index] == key)) return i;
  }
}

std::u16string_view ImageStore::keepKey(std::u16string_view key) {
  while (characterBlock_ < characterBlocks_.size() &&
         characterBlocks_[characterBlock_].capacity() - characterBlocks_[characterBlock_].size() <
             key.size()) {
    ++characterBlock_;
  }
  if (characterBlock_ == characterBlocks_.size()) {
    characterBlocks_.emplace_back().reserve(std::max(kCharactersPerBlock, key.size()));
  }
  std::u16string& block = characterBlocks_[characterBlock_];
  const std::size_t start = block.size();
  block.append(key);  // within the reserved room: the block does not move
  return std::u16string_view(block).substr(start);
}

void ImageStore::growIndex() {
  slots_.assign(slots_.empty() ? 64 : 2 * slots_.size(), Slot{});
  for (int index = 0; index < count(); ++index) {
    const std::uint32_t hash = hashOf(keys_[index]);
    slots_[slotFor(keys_[index], hash)] = Slot{index, hash};
  }
}

}  // namespace toolkit
