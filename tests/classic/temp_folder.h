/*
 * Each test gets a unique folder under gtest's TempDir, made by mkdtemp and removed with its
 * contents on destruction. The byte helpers use binary mode, so CR and LF pass through unchanged.
 */
#pragma once
// A fresh folder per test, with helpers to put bytes into files and take them out again.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace classic_test {

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp fills in XXXXXX in place, which is why the pattern is a mutable string. If it fails,
    // the test is marked failed and path_ keeps the pattern.
    std::string pattern = (std::filesystem::path(testing::TempDir()) / "classic-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create " << pattern;
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ignored;
    // The error_code overload keeps the destructor from throwing.
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

inline void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // An ASSERT here returns only from this helper, not from the calling test.
  ASSERT_TRUE(out.good()) << file;
}

inline std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened reads as an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Bytes shown with their line ends visible, for readable failure messages.
inline std::string visible(std::string_view bytes) {
  std::string shown;
  for (const char c : bytes) {
    if (c == '\r') {
      shown += "<CR>";
    } else if (c == '\n') {
      shown += "<LF>";
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace classic_test
