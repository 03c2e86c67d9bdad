#include "toolkit/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/files.h"

namespace toolkit {
namespace {

namespace fs = std::filesystem;

class FileSystemTest : public testing::Test {
 protected:
  void TearDown() override { clearWriteFaults(); }

  fs::path make(const std::string& name, const std::string& bytes) {
    const fs::path path = folder_ / name;
    test_support::writeBytes(path, bytes);
    return path;
  }
  static std::string contents(const fs::path& path) { return test_support::readBytes(path); }
  std::vector<std::string> names() const { return temp_.names(); }

  // Runs body as an ordinary user who owns the folder and its files: permission bits do not stop
  // root, so a test run as root takes on another user in a child process.
  int asOrdinaryUser(const std::function<int()>& body) const {
    if (::geteuid() != 0) return body();
    constexpr uid_t kUser = 40002;
    for (const auto& entry : fs::recursive_directory_iterator(folder_))
      EXPECT_EQ(::chown(entry.path().c_str(), kUser, kUser), 0);
    EXPECT_EQ(::chown(folder_.c_str(), kUser, kUser), 0);
    return test_support::runAsUser(kUser, kUser, body);
  }

  test_support::TempFolder temp_;
  const fs::path folder_ = temp_.path();
};

const std::string kOld = "[Libraries]\r\nold\r\n";

TEST_F(FileSystemTest, ReadsWholeFilesAndNamesEachFailure) {
  const std::string bytes("[Libraries]\r\n\x82\xA0\0end", 18);
  EXPECT_EQ(readWholeFile(make("a.lib", bytes)).bytes, bytes);

  const ReadResult empty = readWholeFile(make("empty.lib", ""));
  EXPECT_EQ(empty.error, FileError::None);
  EXPECT_EQ(empty.bytes, "");

  fs::create_symlink("loop", folder_ / "loop");
  struct Case {
    fs::path path;
    FileError error;
  };
  const Case cases[] = {
      {folder_ / "missing.lib", FileError::NotFound},
      {folder_ / "missing" / "a.lib", FileError::NotFound},
      {folder_ / "a.lib" / "x.lib", FileError::NotFound},
      {folder_, FileError::NotAFile},
      {"/dev/null", FileError::NotAFile},
      {folder_ / "loop", FileError::OpenFailed},
      // A regular file by its type whose reading fails: memory at address 0 is never mapped.
      {"/proc/self/mem", FileError::ReadFailed},
  };
  for (const Case& c : cases) {
    const ReadResult result = readWholeFile(c.path);
    EXPECT_EQ(result.error, c.error) << c.path;
    EXPECT_EQ(result.bytes, "") << c.path;
  }
}

TEST_F(FileSystemTest, UnreadableFileFailsToOpen) {
  const fs::path path = make("a.lib", kOld);
  fs::permissions(path, fs::perms::none);
  EXPECT_EQ(asOrdinaryUser([&] { return static_cast<int>(readWholeFile(path).error.error); }),
            static_cast<int>(FileError::OpenFailed));
}

TEST_F(FileSystemTest, FileExistsOnlyForFiles) {
  const fs::path file = make("a.lib", kOld);
  EXPECT_TRUE(fileExists(file));
  EXPECT_FALSE(fileExists(folder_));
  EXPECT_FALSE(fileExists(folder_ / "missing.lib"));
}

TEST_F(FileSystemTest, SameFileByIdentityNotByName) {
  const fs::path a = make("a.lib", kOld);
  const fs::path b = make("b.lib", kOld);
  fs::create_symlink(a, folder_ / "link.lib");
  EXPECT_TRUE(isSameFile(a, folder_ / "." / "a.lib"));
  EXPECT_TRUE(isSameFile(folder_ / "link.lib", a));
  EXPECT_FALSE(isSameFile(a, b));
  EXPECT_FALSE(isSameFile(a, folder_ / "missing.lib"));
  EXPECT_FALSE(isSameFile(folder_ / "missing.lib", folder_ / "missing.lib"));
}

TEST_F(FileSystemTest, AtomicWriteCreatesAndReplaces) {
  const fs::path path = folder_ / "a.lib";
  ASSERT_EQ(writeFileAtomically(path, "first"), FileError::None);
  EXPECT_EQ(contents(path), "first");
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(static_cast<mode_t>(fs::status(path).permissions()), 0666 & ~mask);

  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ASSERT_EQ(writeFileAtomically(path, ""), FileError::None);
  EXPECT_EQ(contents(path), "");
  EXPECT_EQ(fs::status(path).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(names(), std::vector<std::string>{"a.lib"});
}

TEST_F(FileSystemTest, AtomicWriteThroughALinkKeepsTheLink) {
  const fs::path file = make("a.lib", kOld);
  fs::create_symlink("a.lib", folder_ / "link.lib");
  ASSERT_EQ(writeFileAtomically(folder_ / "link.lib", "new"), FileError::None);
  EXPECT_TRUE(fs::is_symlink(folder_ / "link.lib"));
  EXPECT_EQ(contents(file), "new");
}

// Failing at each write in turn: the old file stays byte for byte and nothing is left behind.
TEST_F(FileSystemTest, FailedWriteAtAnyPointLeavesTheTargetUntouched) {
  const fs::path path = make("a.lib", kOld);
  const std::string pieces[] = {"[Libraries]\r\n", "GROUP:A\r\n", "ENDGR:\r\n"};
  for (int failing = 0; failing <= 3; ++failing) {
    failWritesAfter(failing);
    AtomicFileWriter writer(path);
    ASSERT_EQ(writer.open(), FileError::None);
    FileError result = FileError::None;
    for (const std::string& piece : pieces) {
      if (result == FileError::None) result = writer.write(piece);
    }
    if (result == FileError::None) result = writer.commit();
    clearWriteFaults();
    if (failing < 3) {
      EXPECT_EQ(result, FileError::WriteFailed) << failing;
      EXPECT_EQ(contents(path), kOld) << failing;
    } else {
      EXPECT_EQ(result, FileError::None);
      EXPECT_EQ(contents(path), pieces[0] + pieces[1] + pieces[2]);
    }
    EXPECT_EQ(names(), std::vector<std::string>{"a.lib"}) << failing;
  }
}

// What saves killed before their rename left behind goes with the next save of the same file;
// the temporary file of a save still writing (it holds its lock), the files of other libraries
// and every file a user may have named so stay.
TEST_F(FileSystemTest, ASaveRemovesOnlyTheTemporaryFilesOfKilledSaves) {
  const fs::path path = make("a.lib", kOld);
  std::string prefix;  // ".partshelf-<hash of a.lib>-", as the writer names its temporary file
  {
    AtomicFileWriter writer(path);
    ASSERT_EQ(writer.open(), FileError::None);
    for (const std::string& name : names()) {
      if (name != "a.lib") prefix = name.substr(0, name.size() - std::string("XXXXXX.tmp").size());
    }
  }
  ASSERT_TRUE(prefix.starts_with(".partshelf-")) << prefix;
  make("b.lib", kOld);
  std::string otherPrefix;
  {
    AtomicFileWriter writer(folder_ / "b.lib");
    ASSERT_EQ(writer.open(), FileError::None);
    for (const std::string& name : names()) {
      if (name.starts_with(".partshelf-")) otherPrefix = name.substr(0, prefix.size());
    }
  }
  ASSERT_NE(otherPrefix, prefix);

  const std::vector<std::string> abandoned = {prefix + "Ab12yZ.tmp", prefix + "000000.tmp"};
  for (const std::string& name : abandoned)
    make(name, "partial");
  const std::vector<std::string> others = {prefix + "Writng.tmp",
                                           prefix + "Ab1-yZ.tmp",
                                           prefix + "Ab12yZ.tmp.x",
                                           prefix + "Ab12yZ3.tmp",
                                           prefix + "Ab12yZ.recovery",
                                           otherPrefix + "Ab12yZ.tmp",
                                           ".a.lib.Ab12yZ.tmp",
                                           ".a.lib.backup.tmp",
                                           ".a.lib.tmp",
                                           "a.lib.Ab12yZ.tmp",
                                           "b.lib"};
  for (const std::string& name : others)
    make(name, "other");
  const int writing = ::open((folder_ / (prefix + "Writng.tmp")).c_str(), O_RDONLY);
  ASSERT_EQ(::flock(writing, LOCK_EX), 0);

  ASSERT_EQ(writeFileAtomically(path, "new"), FileError::None);
  ::close(writing);
  std::vector<std::string> expected = others;
  expected.push_back("a.lib");
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names(), expected);
  EXPECT_EQ(contents(path), "new");
}

// A recovery copy left by an interrupted rewrite in place is found for its library only, not
// while the save that made it still runs, and no later save removes it.
TEST_F(FileSystemTest, RecoveryCopiesAreFoundAndKept) {
  const fs::path path = make("a.lib", kOld);
  std::string prefix;
  {
    AtomicFileWriter writer(path);
    ASSERT_EQ(writer.open(), FileError::None);
    for (const std::string& name : names()) {
      if (name != "a.lib") prefix = name.substr(0, name.size() - std::string("XXXXXX.tmp").size());
    }
  }
  const fs::path left = make(prefix + "Ab12yZ.recovery", kOld);
  const fs::path running = make(prefix + "Run123.recovery", kOld);
  make(prefix + "Ab12yZ.recovery.x", kOld);
  make(".a.lib.recovery", kOld);
  make("b.lib", kOld);
  const int writing = ::open(running.c_str(), O_RDONLY);
  ASSERT_EQ(::flock(writing, LOCK_EX), 0);

  EXPECT_EQ(recoveryCopiesOf(path), std::vector<fs::path>{left});
  EXPECT_EQ(recoveryCopiesOf(folder_ / "b.lib"), std::vector<fs::path>{});
  ASSERT_EQ(writeFileAtomically(path, "new"), FileError::None);
  ::close(writing);
  EXPECT_TRUE(fs::exists(left));
  EXPECT_EQ(recoveryCopiesOf(path).size(), 2u);
}

TEST_F(FileSystemTest, WriterWithoutCommitChangesNothing) {
  const fs::path path = make("a.lib", kOld);
  {
    AtomicFileWriter writer(path);
    ASSERT_EQ(writer.open(), FileError::None);
    ASSERT_EQ(writer.write("new"), FileError::None);
    EXPECT_EQ(names().size(), 2u);
  }
  EXPECT_EQ(contents(path), kOld);
  EXPECT_EQ(names(), std::vector<std::string>{"a.lib"});

  AtomicFileWriter unopened(path);
  EXPECT_EQ(unopened.write("new"), FileError::WriteFailed);
  EXPECT_EQ(unopened.commit(), FileError::WriteFailed);
  EXPECT_EQ(contents(path), kOld);
}

TEST_F(FileSystemTest, WritesThatCannotHappenFailCleanly) {
  const fs::path old = make("a.lib", kOld);
  fs::create_directory(folder_ / "folder.lib");
  struct Case {
    fs::path target;
    FileError error;
  };
  const Case cases[] = {{folder_ / "missing" / "a.lib", FileError::WriteFailed},
                        {folder_ / "folder.lib", FileError::NotAFile},
                        {folder_, FileError::NotAFile}};
  for (const Case& c : cases) {
    EXPECT_EQ(writeFileAtomically(c.target, "new"), c.error) << c.target;
    EXPECT_EQ(appendToFile(c.target, "new"), c.error) << c.target;
  }
  EXPECT_TRUE(fs::is_directory(folder_ / "folder.lib"));
  EXPECT_EQ(contents(old), kOld);
  EXPECT_EQ(names(), (std::vector<std::string>{"a.lib", "folder.lib"}));
}

TEST_F(FileSystemTest, UnwritableFolderFailsCleanly) {
  const fs::path path = make("a.lib", kOld);
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  // The reason is the system's: permission denied.
  EXPECT_EQ(asOrdinaryUser([&] {
              const FileStatus replaced = writeFileAtomically(path, "new");
              const FileStatus appended = appendToFile(folder_ / "b.lib", "new");
              return replaced == FileError::WriteFailed && appended == FileError::WriteFailed &&
                     replaced.reason == std::errc::permission_denied &&
                     appended.reason == std::errc::permission_denied;
            }),
            1);
  fs::permissions(folder_, fs::perms::owner_all);
  EXPECT_EQ(contents(path), kOld);
  EXPECT_EQ(names(), std::vector<std::string>{"a.lib"});
}

TEST_F(FileSystemTest, AppendCreatesThenAppends) {
  const fs::path path = folder_ / "a.lib";
  ASSERT_EQ(appendToFile(path, "[Library]\r\n"), FileError::None);
  ASSERT_EQ(appendToFile(path, "GROUP:A\r\n"), FileError::None);
  EXPECT_EQ(contents(path), "[Library]\r\nGROUP:A\r\n");

  failWritesAfter(0);
  EXPECT_EQ(appendToFile(path, "ENDGR:\r\n"), FileError::WriteFailed);
  EXPECT_EQ(contents(path), "[Library]\r\nGROUP:A\r\n");
}

// A disk that fills up part way through: the file size limit lets the first bytes of a write
// through and refuses the rest. Runs in a child process so that the limit stays there.
int replaceAndAppendWithLittleRoom(const fs::path& replaced, const fs::path& appended) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{8 * 1024, 8 * 1024};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  const std::string big(64 * 1024, 'x');
  const bool failed = writeFileAtomically(replaced, big) == FileError::WriteFailed &&
                      appendToFile(appended, big) == FileError::WriteFailed;
  return failed ? 0 : 1;
}

TEST_F(FileSystemTest, RunningOutOfRoomPartWayLeavesFilesAsTheyWere) {
  const fs::path replaced = make("a.lib", kOld);
  const fs::path appended = make("b.lib", kOld);
  EXPECT_EXIT(std::_Exit(replaceAndAppendWithLittleRoom(replaced, appended)),
              testing::ExitedWithCode(0), "");
  EXPECT_EQ(contents(replaced), kOld);
  EXPECT_EQ(contents(appended), kOld);
  EXPECT_EQ(names(), (std::vector<std::string>{"a.lib", "b.lib"}));
}

TEST(WriteAll, InjectedFaultsCountCallsAndWriteNothing) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  failWritesAfter(2);
  EXPECT_TRUE(writeAll(fds[1], "ab"));
  EXPECT_TRUE(writeAll(fds[1], ""));
  EXPECT_FALSE(writeAll(fds[1], "cd"));
  EXPECT_FALSE(writeAll(fds[1], "ef"));
  clearWriteFaults();
  EXPECT_TRUE(writeAll(fds[1], "gh"));
  ::close(fds[1]);
  char buffer[16];
  const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
  ::close(fds[0]);
  EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "abgh");
}

}  // namespace
}  // namespace toolkit
