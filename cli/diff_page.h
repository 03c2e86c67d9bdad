#pragma once
// The page 'diff --html' writes for a pull request's reviewers: each added, removed, changed and
// renamed part as its preview tile, old beside new, in one HTML file that holds its pictures.
#include <string>

#include "libcore/document.h"
#include "libcore/preview_cache.h"
#include "library_diff.h"

namespace cli {

// One of the two versions compared: its name as messages show it and its parts with previews.
struct PageSide {
  std::string shown;
  const libcore::Document& parts;
  libcore::PreviewCache& previews;
};

std::string diffPage(const LibraryDiff& diff, bool withOrder, const PageSide& oldSide,
                     const PageSide& newSide);

}  // namespace cli
