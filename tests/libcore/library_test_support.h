#pragma once
// Shared by the document, reader and writer tests: a temporary folder for library files, with
// paths as the programs hold them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/parts.h"
#include "toolkit/file_system.h"
#include "toolkit/text.h"

namespace libcore_test {

using test_support::Part;
using test_support::partsOf;
using test_support::RealDocument;

// A collection of these parts in this order, for the writer, which takes any.
inline libcore::PartCollection collectionOf(const std::vector<Part>& parts) {
  libcore::PartCollection collection;
  for (const auto& [name, data] : parts)
    collection.insert(collection.count(), collection.newId(name, data));
  return collection;
}

class LibraryFolderTest : public testing::Test {
 protected:
  void TearDown() override { toolkit::clearWriteFaults(); }

  // The path of a file in the folder, as the programs hold paths.
  std::u16string pathOf(const std::string& name) const {
    return toolkit::textFromPath(folder_ / name);
  }
  std::u16string make(const std::string& name, const std::string& bytes) const {
    test_support::writeBytes(folder_ / name, bytes);
    return pathOf(name);
  }
  static std::string contents(const std::u16string& path) {
    return test_support::readBytes(toolkit::pathFromText(path));
  }
  std::vector<std::string> names() const { return folder_.names(); }

  test_support::TempFolder folder_;
};

}  // namespace libcore_test
