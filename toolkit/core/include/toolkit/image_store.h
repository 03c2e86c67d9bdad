#pragma once
// Preview pictures under unique text keys, in the order they were added (the image list of the
// main window). Lookup by key is a hash lookup, so filling the store with n pictures is O(n).
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "toolkit/preview_image.h"

namespace toolkit {

class ImageStore {
 public:
  // False, and nothing added, when the key is taken already.
  bool add(std::u16string key, const PreviewImage& image);
  // Forgets every picture. The memory stays for the next filling: the store is emptied when the
  // previews are rebuilt, and then filled with as many pictures again.
  void clear();

  int count() const { return static_cast<int>(keys_.size()); }
  // index 0 .. count() - 1, in the order of adding.
  const std::u16string& key(int index) const { return keys_[index]; }
  const PreviewImage& image(int index) const {
    return blocks_[index / kBlockSize][index % kBlockSize];
  }

  std::optional<int> indexOf(std::u16string_view key) const;
  const PreviewImage* find(std::u16string_view key) const;

 private:
  // Pictures are held in blocks of this many that never move or grow, so each picture is
  // copied once, and a library of tens of thousands takes a few hundred allocations.
  static constexpr int kBlockSize = 256;

  std::vector<std::vector<PreviewImage>>
      blocks_;                       // blocks in use first; each has kBlockSize capacity
  std::deque<std::u16string> keys_;  // never moves its keys: the index refers to them
  std::unordered_map<std::u16string_view, int> index_;
};

}  // namespace toolkit
