#pragma once
// Shared by the collection, reader and writer tests: a temporary folder for library files, and
// the collection's contents in a form that compares and prints well.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "libcore/part_collection.h"
#include "preview/part_preview.h"
#include "toolkit/file_system.h"
#include "toolkit/text.h"

namespace libcore_test {

namespace fs = std::filesystem;

// A fresh folder per test, removed with everything in it afterwards.
class LibraryFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "libcore_XXXXXX").native();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    toolkit::clearWriteFaults();
    fs::remove_all(folder_);
  }

  // The path of a file in the folder, as the programs hold paths.
  std::u16string pathOf(const std::string& name) const {
    return toolkit::textFromPath(folder_ / name);
  }
  std::u16string make(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
    return pathOf(name);
  }
  static std::string contents(const std::u16string& path) {
    std::ifstream in(toolkit::pathFromText(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Every name in the folder: shows a temporary file left behind.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder_))
      found.push_back(entry.path().filename());
    return found;
  }

  fs::path folder_;
};

// A collection that draws its previews with the real renderer.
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

}  // namespace libcore_test
