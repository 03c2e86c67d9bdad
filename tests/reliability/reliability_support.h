#pragma once
// Shared by the reliability tests: the sample library, snapshots of everything in a folder, and
// running a piece of code in a child process. Scratch folders, file bytes and the collection
// helpers come from the classic and libcore tests.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../classic/temp_folder.h"
#include "../libcore/library_test_support.h"

namespace reliability_test {

namespace fs = std::filesystem;
using classic_test::readBytes;
using classic_test::TempFolder;
using classic_test::writeBytes;
using libcore_test::Part;
using libcore_test::partsOf;
using libcore_test::realParts;

// The library most tests start from: seven parts as the version-2 program writes them, Japanese
// names, an unnamed part, an empty one and one whose last line carries "ENDGR:".
inline fs::path sampleLibrary() {
  return fs::path(PARTSHELF_TEST_DATA) / "sample.lib";
}

// Every file of a folder with its bytes and modification time: two snapshots are equal only when
// no file was added, removed, rewritten or touched.
struct FileState {
  std::string bytes;
  long long mtimeNs = 0;
  bool operator==(const FileState&) const = default;
};
using FolderSnapshot = std::map<std::string, FileState>;

inline FileState stateOf(const fs::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0) return {};
  return {readBytes(file), info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec};
}

inline FolderSnapshot snapshot(const fs::path& folder) {
  FolderSnapshot files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    files[entry.path().filename()] =
        entry.is_regular_file() ? stateOf(entry.path()) : FileState{"<folder>", 0};
  }
  return files;
}

// File names only, for readable failure messages.
inline std::string namesOf(const FolderSnapshot& files) {
  std::string names;
  for (const auto& [name, state] : files)
    names += (names.empty() ? "" : ", ") + name;
  return names;
}

// Runs body in a forked child and returns its exit status (-1 when it did not exit normally).
// Whatever body changes about the process (limits, user, signals) stays in the child.
inline int runInChild(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(body());
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace reliability_test
