#pragma once
// Test files: a fresh folder per test, and helpers to put bytes into files and take them out.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

class TempFolder {
 public:
#if defined(_WIN32)
  TempFolder() {
    std::random_device random;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
      const auto name = "partshelf-" + std::to_string(random());
      std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / name;
      if (std::filesystem::create_directory(folder)) path_ = std::move(folder);
    }
    if (path_.empty()) ADD_FAILURE() << "cannot create a folder in " << testing::TempDir();
  }
#else
  TempFolder() {
    std::string pattern = (std::filesystem::path(testing::TempDir()) / "partshelf-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot create " << pattern;
    path_ = pattern;
  }
#endif
  // Removes the folder with everything in it, also when a test took away its write permission.
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::filesystem::path operator/(std::string_view name) const {
    return path_ / name;
  }
  const std::filesystem::path& path() const {
    return path_;
  }

  // The names of the files in the folder, sorted: shows a temporary file left behind.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }

 private:
  std::filesystem::path path_;
};

inline void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << file;
}

inline std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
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

}  // namespace test_support
