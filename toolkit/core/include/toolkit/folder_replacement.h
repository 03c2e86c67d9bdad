#pragma once
// A set of files that takes the place of a folder as a whole. The files are made in a fresh folder
// beside it, where no link planted by someone else can redirect them, and that folder is then
// swapped in for the old one. A run that fails, or is stopped by an interrupt or a termination
// signal, leaves the old folder as it was and nothing of its own behind; what a killed run left
// (a folder ".NAME.new-XXXXXX" beside it) the next run removes.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

class FolderReplacement {
 public:
  // `isOwnFile` tells by its name a file that this kind of folder is made of: only such files are
  // removed from a folder that a killed run left.
  FolderReplacement(std::filesystem::path folder,
                    std::function<bool(const std::filesystem::path& name)> isOwnFile);
  // Removes the new folder unless it was committed. After an interrupt or a termination signal
  // that arrived meanwhile, the signal then ends the program as it would have.
  ~FolderReplacement();
  FolderReplacement(const FolderReplacement&) = delete;
  FolderReplacement& operator=(const FolderReplacement&) = delete;

  // Makes the new folder, with the old folder's owner, group, mode and ACL where the system
  // allows. Each returns an empty string on success, otherwise why it failed.
  std::string open();
  // A new file in the new folder: created, never an existing name, and not flushed to disk one
  // by one (the set is cheap to make again).
  std::string add(const std::string& name, std::string_view bytes);
  // Puts the new folder in the old one's place and removes from the old folder the files named
  // in `oldFiles`, and nothing else.
  std::string commit(const std::vector<std::filesystem::path>& oldFiles);
  // After a commit: where the old folder is when it could not be removed (it holds files that
  // were not named, or of another owner, say); empty when it is gone.
  const std::filesystem::path& leftOver() const { return leftOver_; }

 private:
  struct Fresh;  // the new folder while it is filled
  std::filesystem::path folder_;
  std::function<bool(const std::filesystem::path&)> isOwnFile_;
  std::unique_ptr<Fresh> fresh_;
  std::filesystem::path leftOver_;
};

}  // namespace toolkit
