#pragma once
// Preview pictures under unique text keys, in the order they were added (the image list of the
// main window). Lookup by key is a hash lookup, so filling the store with n pictures is O(n).
//
// A library fills the store with tens of thousands of pictures at every open and every rebuild
// of its previews, so the store allocates in blocks: pictures and key characters are copied into
// blocks that never move, and the index is one flat table. Emptying the store keeps the blocks
// for the next filling.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/preview_image.h"

namespace toolkit {

class ImageStore {
 public:
  // False, and nothing added, when the key is taken already.
  bool add(std::u16string_view key, const PreviewImage& image);
  // Replaces the picture under key in its place, or adds it when the key is new.
  void put(std::u16string_view key, const PreviewImage& image);
  void clear();

  int count() const { return static_cast<int>(keys_.size()); }
  // index 0 .. count() - 1, in the order of adding.
  std::u16string_view key(int index) const { return keys_[index]; }
  const PreviewImage& image(int index) const {
    return imageBlocks_[index / kImagesPerBlock][index % kImagesPerBlock];
  }

  std::optional<int> indexOf(std::u16string_view key) const;
  const PreviewImage* find(std::u16string_view key) const;

 private:
  static constexpr int kImagesPerBlock = 256;
  static constexpr std::size_t kCharactersPerBlock = 1 << 15;

  // A place in the index: the picture's position and (part of) its key's hash, or empty.
  struct Slot {
    std::int32_t index = -1;
    std::uint32_t hash = 0;
  };

  // The slot that holds key, or the empty slot where it would go.
  std::size_t slotFor(std::u16string_view key, std::uint32_t hash) const;
  std::u16string_view keepKey(std::u16string_view key);
  void growIndex();

  std::vector<std::vector<PreviewImage>> imageBlocks_;  // each of kImagesPerBlock capacity
  // Key characters, appended to a block only while it has room, so they never move.
  std::vector<std::u16string> characterBlocks_;
  std::size_t characterBlock_ = 0;  // the block being filled
  std::vector<std::u16string_view> keys_;
  std::vector<Slot> slots_;  // open addressing, at most half full; a power of two long
};

}  // namespace toolkit
