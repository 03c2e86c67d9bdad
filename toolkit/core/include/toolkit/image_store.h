#pragma once
// Preview pictures under unique text keys, in the order they were added (the image list of the
// main window). Lookup by key is a hash lookup, so filling the store with n pictures is O(n).
#include <functional>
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
  void clear();

  int count() const { return static_cast<int>(items_.size()); }
  // index 0 .. count() - 1, in the order of adding.
  const std::u16string& key(int index) const { return items_[index].key; }
  const PreviewImage& image(int index) const { return items_[index].image; }

  std::optional<int> indexOf(std::u16string_view key) const;
  const PreviewImage* find(std::u16string_view key) const;

 private:
  struct Item {
    std::u16string key;
    PreviewImage image;
  };
  // Hashes keys and views alike, so a lookup by view builds no string.
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view key) const {
      return std::hash<std::u16string_view>{}(key);
    }
  };
  std::vector<Item> items_;
  std::unordered_map<std::u16string, int, KeyHash, std::equal_to<>> index_;
};

}  // namespace toolkit
