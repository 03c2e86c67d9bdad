#pragma once
// A set of files that takes the place of a folder as a whole. The files are made in a fresh,
// private folder beside it, where no link planted by someone else can redirect them, and that
// folder is then swapped in for the old one, whose files go. A run that fails or stops early
// leaves the old folder as it was.
#include <filesystem>
#include <string>
#include <string_view>

namespace toolkit {

class FolderReplacement {
 public:
  explicit FolderReplacement(std::filesystem::path folder);
  ~FolderReplacement();
  FolderReplacement(const FolderReplacement&) = delete;
  FolderReplacement& operator=(const FolderReplacement&) = delete;

  // Makes the new folder. Each returns an empty string on success, otherwise why it failed.
  std::string open();
  // A new file in the new folder: created, never an existing name, and not flushed to disk one
  // by one (the set is cheap to make again).
  std::string add(const std::string& name, std::string_view bytes);
  // Puts the new folder in the old one's place and removes the old files.
  std::string commit();
  // After a commit: where the old files are when they could not all be removed (files of
  // another owner, say); empty when they are gone.
  const std::filesystem::path& leftOver() const { return leftOver_; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path fresh_;  // the new folder while it is filled
  int freshFd_ = -1;
  std::filesystem::path leftOver_;
};

}  // namespace toolkit
