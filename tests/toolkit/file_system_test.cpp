#include "toolkit/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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
#include "toolkit/folder_replacement.h"
#include "toolkit/scratch_file.h"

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

// A failed look at what is at a path (an I/O error of the disk, say) is reported with that reason
// by every operation, never as a missing file or one that is not a regular file.
TEST_F(FileSystemTest, AFailedLookAtAFileIsReportedWithItsReason) {
  const fs::path path = make("a.lib", kOld);
  const std::error_code broken = std::make_error_code(std::errc::io_error);
  struct Case {
    const char* what;
    std::function<FileStatus()> run;
  };
  const Case cases[] = {
      {"read", [&] { return readWholeFile(path).error; }},
      {"look", [&] { return regularFileAt(path); }},
      {"lock", [&] { return FileLock().acquire(path); }},
      {"save", [&] { return writeFileAtomically(path, "new"); }},
      {"append", [&] { return appendToFile(path, "new"); }},
  };
  // The look at the path, then the look at the file opened.
  for (const int passes : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", after " + std::to_string(passes));
      failAfter(FaultPoint::Inspect, passes, broken);
      const FileStatus status = c.run();
      clearWriteFaults();
      if (status == FileError::None) continue;  // looked only once
      EXPECT_NE(status, FileError::NotFound);
      EXPECT_NE(status, FileError::NotAFile);
      EXPECT_EQ(status.reason, broken);
    }
  }
  EXPECT_EQ(contents(path), kOld);
}

// A symbolic link is written through, also to a file that does not exist yet: the link stays.
TEST_F(FileSystemTest, ALinkToAMissingFileIsWrittenThrough) {
  const std::function<FileStatus(const fs::path&)> writes[] = {
      [](const fs::path& to) { return writeFileAtomically(to, "new"); },
      [](const fs::path& to) { return appendToFile(to, "new"); },
  };
  for (const auto& write : writes) {
    fs::remove_all(folder_ / "sub");
    fs::create_directory(folder_ / "sub");
    fs::create_symlink("sub/second.lib", folder_ / "first.lib");
    fs::create_symlink("target.lib", folder_ / "sub" / "second.lib");
    EXPECT_EQ(write(folder_ / "first.lib"), FileError::None);
    EXPECT_TRUE(fs::is_symlink(folder_ / "first.lib"));
    EXPECT_TRUE(fs::is_symlink(folder_ / "sub" / "second.lib"));
    EXPECT_EQ(contents(folder_ / "sub" / "target.lib"), "new");
    fs::remove(folder_ / "first.lib");
  }
}

// A library whose absolute path is as long as the system takes (4,095 bytes) and whose name is
// short: what a save puts beside it has a longer path than the system takes whole.
TEST_F(FileSystemTest, ALibraryAtTheLongestPathCanBeChanged) {
  fs::path folder = folder_;
  const std::size_t length = 4095 - std::string("/a.lib").size();
  while (folder.native().size() < length) {
    const std::size_t left = length - folder.native().size() - 1;
    folder /= std::string(std::min<std::size_t>(left, 200), 'd');
  }
  ASSERT_EQ(folder.native().size(), length);
  fs::create_directories(folder);
  const fs::path path = folder / "a.lib";
  ASSERT_EQ(path.native().size(), 4095u);
  EXPECT_EQ(writeFileAtomically(path, kOld), FileError::None);
  EXPECT_EQ(appendToFile(path, "more"), FileError::None);
  fs::create_hard_link(path, folder / "b.lib");  // rewritten in place, with a recovery copy
  EXPECT_EQ(writeFileAtomically(path, "new"), FileError::None);
  EXPECT_EQ(readWholeFile(folder / "b.lib").bytes, "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2);
}

// Every program refuses to read a library larger than 2 GiB; none makes one by an append.
TEST_F(FileSystemTest, AnAppendBeyondTheLargestReadableFileIsRefused) {
  const fs::path path = folder_ / "a.lib";
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kLargestReadableFile) + 1), 0);
  ::close(fd);
  EXPECT_EQ(appendToFile(path, "GROUP:A\r\nENDGR:\r\n"), FileError::TooLarge);
  EXPECT_EQ(fs::file_size(path), kLargestReadableFile + 1);
  EXPECT_EQ(names(), std::vector<std::string>{"a.lib"});
}

// Standard input's copy for the readers never has a name in the temporary folder, so a killed
// program leaves nothing there.
TEST_F(FileSystemTest, AScratchFileHasNoNameInTheTemporaryFolder) {
  const char* const before = std::getenv("TMPDIR");
  const std::string saved = before ? before : "";
  ::setenv("TMPDIR", folder_.c_str(), 1);
  fs::path path;
  {
    ScratchFile scratch;
    EXPECT_EQ(scratch.create("GROUP:A\r\nENDGR:\r\n"), FileError::None);
    path = scratch.path();
    EXPECT_EQ(readWholeFile(path).bytes, "GROUP:A\r\nENDGR:\r\n");
    EXPECT_EQ(readWholeFile(path).bytes, "GROUP:A\r\nENDGR:\r\n");  // read again from its start
    EXPECT_TRUE(names().empty());
  }
  EXPECT_NE(readWholeFile(path).error, FileError::None);
  if (before) {
    ::setenv("TMPDIR", saved.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

// A save killed while it rewrites a library in place leaves the library's old content in a
// recovery copy, which every name of the library finds.
TEST_F(FileSystemTest, AKilledRewriteInPlaceLeavesACopyThatEveryNameFinds) {
  const fs::path path = make("a.lib", kOld);
  fs::create_hard_link(path, folder_ / "b.lib");
  const int status = test_support::runInChild([&] {
    int writes = 0;
    // The writes: the new content to its temporary file, the old to the copy, then the library.
    pauseAt(FaultPoint::Write, [&] {
      if (++writes == 3) ::_exit(7);
    });
    writeFileAtomically(path, "new");
    return 0;
  });
  ASSERT_EQ(status, 7);
  const std::vector<fs::path> copies = recoveryCopiesOf(folder_ / "b.lib");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(contents(copies[0]), kOld);
  EXPECT_EQ(recoveryCopiesOf(path), copies);
}

// An interrupt or a termination while a folder is replaced: the run ends by the signal, after it
// has removed its new folder; the old one is as it was.
TEST_F(FileSystemTest, AnInterruptedFolderReplacementLeavesNothingOfItsOwn) {
  const fs::path out = folder_ / "out";
  fs::create_directory(out);
  test_support::writeBytes(out / "1.png", "old");
  for (const int signal : {SIGINT, SIGTERM}) {
    const pid_t child = ::fork();
    if (child == 0) {
      {
        FolderReplacement replacement(out, [](const fs::path&) { return true; });
        if (!replacement.open().empty() || !replacement.add("1.png", "new").empty()) std::_Exit(2);
        ::raise(signal);
        if (replacement.add("2.png", "new") != "interrupted") std::_Exit(3);
        if (replacement.commit({"1.png"}) != "interrupted") std::_Exit(4);
      }  // whose end ends the child by the signal
      std::_Exit(5);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_EQ(names(), std::vector<std::string>{"out"});
    EXPECT_EQ(contents(out / "1.png"), "old");
  }
}

// The folder replaced keeps its owner, group and mode (a shared folder of a group, with the bit
// that gives new files its group).
TEST_F(FileSystemTest, AReplacedFolderKeepsItsOwnerGroupAndMode) {
  const fs::path out = folder_ / "out";
  fs::create_directory(out);
  ASSERT_EQ(::chown(out.c_str(), 40001, 40010), 0);
  ASSERT_EQ(::chmod(out.c_str(), 02775), 0);
  FolderReplacement replacement(out, [](const fs::path&) { return true; });
  ASSERT_EQ(replacement.open(), "");
  ASSERT_EQ(replacement.add("1.png", "new"), "");
  ASSERT_EQ(replacement.commit({}), "");
  struct stat info;
  ASSERT_EQ(::stat(out.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 40001u);
  EXPECT_EQ(info.st_gid, 40010u);
  EXPECT_EQ(info.st_mode & 07777, 02775u);
  ASSERT_EQ(::stat((out / "1.png").c_str(), &info), 0);
  EXPECT_EQ(info.st_gid, 40010u);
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
