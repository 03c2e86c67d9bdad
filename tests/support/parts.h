#pragma once
// A document that checks and draws parts with the real preview layer, and its contents in a form
// that compares and prints well.
#include <string>
#include <utility>
#include <vector>

#include "libcore/document.h"
#include "libcore/library_reader.h"
#include "libcore/preview_cache.h"
#include "preview/draw_failure.h"
#include "preview/part_preview.h"

namespace test_support {

struct RealDocument {
  libcore::Document document{preview::checkPartData};
  libcore::PreviewCache previews{document, preview::drawPartPreview};

  // Reads path as partshelf's Open does, a board's prompt answered as told.
  libcore::ReadReport read(std::u16string_view path, bool takeBoard = false) {
    return libcore::readLibraryFile(document, path, previews, [takeBoard] { return takeBoard; });
  }
};

using Part = std::pair<std::u16string, std::u16string>;  // name, data

// The listed parts in list order.
inline std::vector<Part> partsOf(const libcore::Document& document) {
  std::vector<Part> found;
  for (int pos = 0; pos < document.count(); ++pos)
    found.emplace_back(document.entry(pos).name, document.dataOf(pos));
  return found;
}

}  // namespace test_support
