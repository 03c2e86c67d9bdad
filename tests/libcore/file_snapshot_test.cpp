/*
 * Checks whether FileSnapshot judges a library file changed on disk since it was seen. A snapshot
 * is taken with FileSnapshot::of, given the content the program read through setContent, then
 * asked changedAt after the file is altered. The first test drives a table of alterations against
 * one original content. The second covers a snapshot holding no content, where any change of the
 * file's time counts, and snapshots that saw nothing.
 */
#include "libcore/file_snapshot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "support/files.h"

namespace libcore {
namespace {

using namespace std::chrono_literals;

TEST(FileSnapshotTest, AChangeIsWhatAnotherProgramWroteNotWhatItTouched) {
  const std::string original = "[Libraries]\r\nGROUP:a\r\nENDGR:\r\n";
  // Each case pairs a description, an action applied to the freshly written file, and the answer
  // changedAt must give.
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> change;
    bool changed;
  } cases[] = {
      {"nothing happened", [](const auto&) {}, false},
      {"its time was touched, the content is the same",
       [](const auto& file) {
         // Only the modification time moves, by two seconds. With the content recorded, the bytes
         // are the same, so this must not count.
         std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + 2s);
       },
       false},
      {"rewritten in place, same size, other content",
       [](const auto& file) {
         const auto time = std::filesystem::last_write_time(file);
         test_support::writeBytes(file, "[Libraries]\r\nGROUP:b\r\nENDGR:\r\n");
         // The time is moved forward so the rewrite does not keep the timestamp the snapshot saw,
         // while the size stays that of the original.
         std::filesystem::last_write_time(file, time + 1s);
       },
       true},
      {"replaced by another file with other content",
       [](const auto& file) {
         const auto other = file.parent_path() / "other.lib";
         test_support::writeBytes(other, "[Libraries]\r\n");
         // Renaming over the file replaces it rather than rewriting it in place.
         std::filesystem::rename(other, file);
       },
       true},
      {"replaced by a copy of the same content",
       [&](const auto& file) {
         const auto other = file.parent_path() / "other.lib";
         test_support::writeBytes(other, original);
         std::filesystem::rename(other, file);
       },
       false},
      {"removed: nothing left to lose", [](const auto& file) { std::filesystem::remove(file); },
       false},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh folder and file, so no case sees another's leftovers.
    test_support::TempFolder folder;
    const auto file = folder / "in.lib";
    test_support::writeBytes(file, original);
    FileSnapshot snapshot = FileSnapshot::of(file);
    // Without this call the snapshot has no content to compare with, and the touched-time case
    // would count as a change, as the next test shows.
    snapshot.setContent(original);
    c.change(file);
    EXPECT_EQ(snapshot.changedAt(file), c.changed) << c.what;
  }
}

TEST(FileSnapshotTest, WithoutItsContentAnyChangeOfTheFileCounts) {
  test_support::TempFolder folder;
  const auto file = folder / "in.lib";
  test_support::writeBytes(file, "x");
  const FileSnapshot snapshot = FileSnapshot::of(file);
  EXPECT_FALSE(snapshot.changedAt(file));
  // With no content recorded, a two-second time change alone is enough to count.
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + 2s);
  EXPECT_TRUE(snapshot.changedAt(file));
  // Nothing seen, nothing to compare with.
  EXPECT_TRUE(FileSnapshot::of(folder / "missing.lib").empty());
  // A default snapshot saw no file, so nothing is reported changed.
  EXPECT_FALSE(FileSnapshot().changedAt(file));
}

}  // namespace
}  // namespace libcore
