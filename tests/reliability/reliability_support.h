#pragma once
// Shared by the reliability tests: the libraries they start from and snapshots of a folder.
// Scratch folders, file bytes, child processes and the collection helpers come from tests/support.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/child_process.h"
#include "support/files.h"
#include "support/parts.h"
#include "toolkit/file_system.h"

namespace reliability_test {

namespace fs = std::filesystem;
using test_support::Part;
using test_support::partsOf;
using test_support::RealDocument;
using test_support::runAsUser;
using test_support::runInChild;
using test_support::TempFolder;
using test_support::writeBytes;

// The bytes of a file in one read; "" when it cannot be read. Reads large files much faster than
// a stream does in a debug build.
inline std::string readBytes(const fs::path& file) {
  return toolkit::readWholeFile(file).bytes;
}

// Seven parts as the version-2 program writes them, with Japanese names, an unnamed part, an
// empty one, a line it does not draw and a last line that carries "ENDGR:".
inline fs::path mixedLibrary() {
  return fs::path(PARTSHELF_TEST_DATA) / "mixed.lib";
}

// The example library that comes with the programs.
inline fs::path exampleLibrary() {
  return fs::path(PARTSHELF_EXAMPLES) / "sample.lib";
}

// The bytes of every file in a folder, by name: shows a file rewritten, added or left behind.
using FolderSnapshot = std::map<std::string, std::string>;

inline FolderSnapshot snapshot(const fs::path& folder) {
  FolderSnapshot files;
  for (const auto& entry : fs::directory_iterator(folder))
    files[entry.path().filename()] = entry.is_regular_file() ? readBytes(entry.path()) : "<folder>";
  return files;
}

}  // namespace reliability_test
