#pragma once
// A part collection that draws with the real renderer, and its contents in a form that compares
// and prints well.
#include <string>
#include <utility>
#include <vector>

#include "libcore/part_collection.h"
#include "preview/part_preview.h"

namespace test_support {

inline libcore::PartCollection realParts() {
  return libcore::PartCollection(preview::drawPartPreview);
}

using Part = std::pair<std::u16string, std::u16string>;  // name, data

// The listed parts in display order.
inline std::vector<Part> partsOf(const libcore::PartCollection& parts) {
  std::vector<Part> found;
  for (int pos = 0; pos < parts.count(); ++pos)
    found.emplace_back(parts.entry(pos).name, parts.dataOf(pos));
  return found;
}

}  // namespace test_support
