// A folder replaced as a whole: only the old files named go with it, a run that ends without a
// commit leaves nothing of its own, and what killed runs left goes with the next run.
#include "toolkit/folder_replacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"

namespace toolkit {
namespace {

namespace fs = std::filesystem;

bool isPicture(const fs::path& name) {
  return name.extension() == ".png";
}

class FolderReplacementTest : public testing::Test {
 protected:
  std::vector<std::string> namesIn(const fs::path& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  void write(const fs::path& file, const std::string& bytes) const {
    fs::create_directories(file.parent_path());
    test_support::writeBytes(file, bytes);
  }

  test_support::TempFolder temp_;
  const fs::path out_ = temp_ / "out";
};

// A file the old folder holds but that was not named (one put there while the new set was made)
// stays, in the old folder, which is then left over.
TEST_F(FolderReplacementTest, ACommitRemovesOnlyTheOldFilesItIsGiven) {
  write(out_ / "1.png", "old");
  write(out_ / "2.png", "old");
  FolderReplacement replacement(out_, isPicture);
  ASSERT_EQ(replacement.open(), "");
  ASSERT_EQ(replacement.add("1.png", "new"), "");
  write(out_ / "mine.txt", "mine");
  ASSERT_EQ(replacement.commit({"1.png", "2.png"}), "");
  EXPECT_EQ(namesIn(out_), std::vector<std::string>{"1.png"});
  EXPECT_EQ(test_support::readBytes(out_ / "1.png"), "new");
  ASSERT_FALSE(replacement.leftOver().empty());
  EXPECT_EQ(namesIn(replacement.leftOver()), std::vector<std::string>{"mine.txt"});

  FolderReplacement again(out_, isPicture);
  ASSERT_EQ(again.open(), "");
  ASSERT_EQ(again.add("1.png", "newer"), "");
  ASSERT_EQ(again.commit({"1.png"}), "");
  EXPECT_TRUE(again.leftOver().empty());
  EXPECT_EQ(namesIn(temp_.path()).size(), 2u);  // out, and the folder left over before
}

TEST_F(FolderReplacementTest, ARunWithoutACommitLeavesTheOldFolderAndNothingElse) {
  write(out_ / "1.png", "old");
  {
    FolderReplacement replacement(out_, isPicture);
    ASSERT_EQ(replacement.open(), "");
    ASSERT_EQ(replacement.add("1.png", "new"), "");
    EXPECT_NE(replacement.add("1.png", "twice"), "");
  }
  EXPECT_EQ(namesIn(temp_.path()), std::vector<std::string>{"out"});
  EXPECT_EQ(test_support::readBytes(out_ / "1.png"), "old");
}

// Folders of killed runs hold only what the run made; a file of anyone else keeps its folder, and
// the folder of a run still going is left to it.
TEST_F(FolderReplacementTest, WhatKilledRunsLeftGoesWithTheNextRun) {
  write(temp_ / ".out.new-Ab12yZ" / "1.png", "half");
  write(temp_ / ".out.new-Cd34eF" / "1.png", "half");
  write(temp_ / ".out.new-Cd34eF" / "notes.txt", "mine");
  write(temp_ / ".other.new-Ab12yZ" / "1.png", "half");
  write(temp_ / ".out.new-Ab12y" / "1.png", "half");
  FolderReplacement running(out_, isPicture);
  ASSERT_EQ(running.open(), "");
  ASSERT_EQ(running.add("1.png", "new"), "");
  const std::vector<std::string> before = namesIn(temp_.path());

  FolderReplacement next(out_, isPicture);
  ASSERT_EQ(next.open(), "");
  std::vector<std::string> expected = before;
  std::erase(expected, ".out.new-Ab12yZ");
  std::vector<std::string> now = namesIn(temp_.path());
  EXPECT_EQ(now.size(), expected.size() + 1);  // the next run's own folder
  for (const std::string& name : expected)
    EXPECT_NE(std::find(now.begin(), now.end(), name), now.end()) << name;
  EXPECT_EQ(namesIn(temp_ / ".out.new-Cd34eF"), std::vector<std::string>{"notes.txt"});
  ASSERT_EQ(running.commit({}), "");
  EXPECT_EQ(namesIn(out_), std::vector<std::string>{"1.png"});
}

}  // namespace
}  // namespace toolkit
