// Libraries kept where several people and programs use them: read-only files, files of another
// owner, with ACLs, attributes and hard links, two programs changing one library at once, and
// files that are not libraries at all (huge, FIFOs) or have very long names.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "classic/library_file.h"
#include "classic/merge_parts.h"
#include "libcore/library_reader.h"
#include "libcore/library_writer.h"
#include "reliability_support.h"
#include "support/held_lock.h"
#include "toolkit/file_system.h"
#include "toolkit/text.h"

namespace reliability_test {
namespace {

using toolkit::FileError;
using toolkit::FileStatus;

// Users and groups that exist only as numbers: enough for the system to tell owners apart.
constexpr uid_t kColleague = 40001;
constexpr uid_t kSaver = 40002;
constexpr uid_t kOutsider = 40003;
constexpr gid_t kTeam = 40010;

const std::string kLibrary = "[Library]\r\nGROUP:A\r\nold\r\nENDGR:\r\n";
const std::string kOther = "[Library]\r\nGROUP:B\r\n1\r\nENDGR:\r\n";

struct Operation {
  const char* what;
  std::function<FileStatus(const fs::path& library, const fs::path& other)> run;
};

FileStatus fromOutcome(bool done) {
  return done ? FileStatus() : FileStatus(FileError::WriteFailed);
}

// Every command of the three programs that changes a library.
const std::vector<Operation>& changes() {
  static const std::vector<Operation> table = {
      {"classic remove", [](const fs::path& library,
                            const fs::path&) { return classic::removePart(library, u"A").error; }},
      {"classic overwrite",
       [](const fs::path& library, const fs::path&) {
         return classic::replacePart(library, u"A", u"new");
       }},
      {"classic add", [](const fs::path& library,
                         const fs::path&) { return classic::appendPart(library, u"N", u"new"); }},
      {"classic merge",
       [](const fs::path& library, const fs::path& other) {
         const std::u16string marked[] = {u"B"};
         return fromOutcome(classic::mergeParts(library, other, marked, [](auto) {
                              return true;
                            }) == classic::MergeOutcome::Completed);
       }},
      {"classic new",
       [](const fs::path& library, const fs::path&) { return classic::createLibrary(library); }},
      {"save",
       [](const fs::path& library, const fs::path&) {
         const libcore::LibraryPart parts[] = {{u"S", u"LAND:X=0,Y=0,A=1,B=1\r\n"}};
         return fromOutcome(libcore::writeLibraryFile(parts, toolkit::textFromPath(library)) ==
                            libcore::WriteOutcome::Written);
       }},
  };
  return table;
}

// What an operation makes of the library when nothing stands in its way.
std::string plainResult(const Operation& operation) {
  const TempFolder folder;
  writeBytes(folder / "a.lib", kLibrary);
  writeBytes(folder / "b.lib", kOther);
  EXPECT_EQ(operation.run(folder / "a.lib", folder / "b.lib"), FileError::None);
  return readBytes(folder / "a.lib");
}

struct Identity {
  ino_t inode;
  nlink_t links;
  uid_t owner;
  gid_t group;
  mode_t mode;
  std::map<std::string, std::string> attributes;  // ACLs among them
  bool operator==(const Identity&) const = default;
};

void PrintTo(const Identity& id, std::ostream* out) {
  *out << "inode " << id.inode << ", " << id.links << " links, owner " << id.owner << ":"
       << id.group << ", mode " << std::oct << id.mode << std::dec << ", attributes";
  for (const auto& [name, value] : id.attributes)
    *out << " " << name << "(" << value.size() << " bytes)";
}

Identity identityOf(const fs::path& file) {
  struct stat info {};
  EXPECT_EQ(::stat(file.c_str(), &info), 0) << file;
  Identity id{info.st_ino, info.st_nlink, info.st_uid, info.st_gid, info.st_mode & 07777, {}};
  char names[4096];
  const ssize_t size = ::listxattr(file.c_str(), names, sizeof names);
  for (ssize_t at = 0; at < size; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
    char value[4096];
    const ssize_t length = ::getxattr(file.c_str(), names + at, value, sizeof value);
    id.attributes[names + at] =
        std::string(value, length > 0 ? static_cast<std::size_t>(length) : 0);
  }
  return id;
}

void run(const std::string& command) {
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

// The folder and libraries as a team shares them: owned by a colleague, group-writable.
void shareWithTeam(const TempFolder& folder) {
  for (const fs::path& file : {folder.path(), folder / "a.lib", folder / "b.lib"}) {
    ASSERT_EQ(::chown(file.c_str(), kColleague, kTeam), 0);
  }
  ::chmod(folder.path().c_str(), 0770);
  ::chmod((folder / "a.lib").c_str(), 0660);
  ::chmod((folder / "b.lib").c_str(), 0660);
}

TEST(SharedLibrary, AReadOnlyLibraryIsNeverChanged) {
  struct Case {
    const char* who;
    std::optional<uid_t> user;  // an ordinary user who owns folder and library, or root
  };
  const Case cases[] = {{"root", std::nullopt}, {"its owner", kSaver}};
  for (const Case& c : cases) {
    for (const Operation& operation : changes()) {
      SCOPED_TRACE(std::string(c.who) + ": " + operation.what);
      const TempFolder folder;
      writeBytes(folder / "a.lib", kLibrary);
      writeBytes(folder / "b.lib", kOther);
      if (c.user) {
        for (const fs::path& file : {folder.path(), folder / "a.lib", folder / "b.lib"})
          ASSERT_EQ(::chown(file.c_str(), *c.user, kTeam), 0);
      }
      ::chmod((folder / "a.lib").c_str(), 0444);
      const Identity before = identityOf(folder / "a.lib");
      const FolderSnapshot files = snapshot(folder.path());
      const auto attempt = [&] {
        return static_cast<int>(operation.run(folder / "a.lib", folder / "b.lib").error);
      };
      const int error = c.user ? runAsUser(*c.user, kTeam, attempt) : attempt();
      EXPECT_EQ(error, static_cast<int>(operation.what == std::string("classic merge") ||
                                                operation.what == std::string("save")
                                            ? FileError::WriteFailed
                                            : FileError::ReadOnly));
      EXPECT_EQ(identityOf(folder / "a.lib"), before);
      EXPECT_EQ(snapshot(folder.path()), files);
    }
  }
}

// Root can give the new version the old one's owner and everything else: it is renamed into
// place like any other. ACLs and attributes come along, and a default ACL of the folder does not
// creep in.
TEST(SharedLibrary, ASavedLibraryKeepsOwnerGroupModeAclAndAttributes) {
  for (const Operation& operation : changes()) {
    SCOPED_TRACE(operation.what);
    const TempFolder folder;
    writeBytes(folder / "a.lib", kLibrary);
    writeBytes(folder / "b.lib", kOther);
    shareWithTeam(folder);
    ::chmod((folder / "a.lib").c_str(), 0640);
    const std::string note = "board team";
    ASSERT_EQ(::setxattr((folder / "a.lib").c_str(), "user.note", note.data(), note.size(), 0), 0);
    // Only root sees and sets these; root saves here.
    ASSERT_EQ(::setxattr((folder / "a.lib").c_str(), "trusted.note", note.data(), note.size(), 0),
              0);
    run("setfacl -m u:" + std::to_string(kOutsider) + ":rw " + (folder / "a.lib").string());
    run("setfacl -d -m u:" + std::to_string(kSaver) + ":r " + folder.path().string());
    Identity before = identityOf(folder / "a.lib");
    ASSERT_EQ(before.attributes.count("system.posix_acl_access"), 1u);

    EXPECT_EQ(operation.run(folder / "a.lib", folder / "b.lib"), FileError::None);
    EXPECT_EQ(readBytes(folder / "a.lib"), plainResult(operation));
    Identity after = identityOf(folder / "a.lib");
    after.inode = before.inode;  // a new file, the same in every other way
    EXPECT_EQ(after, before);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"a.lib", "b.lib"}));
  }
}

// Where the new version cannot be given the old one's owner, or the library has more than one
// name, it is written into the library itself: same inode, owner and links, nothing left beside.
TEST(SharedLibrary, ALibraryThatCannotBeReplacedIsRewrittenInPlace) {
  struct Case {
    const char* what;
    std::function<void(const TempFolder&)> prepare;
    std::optional<uid_t> user;
  };
  const Case cases[] = {
      {"a colleague's group-writable library", shareWithTeam, kSaver},
      {"a library with a second hard link",
       [](const TempFolder& folder) { fs::create_hard_link(folder / "a.lib", folder / "link"); },
       std::nullopt},
  };
  for (const Case& c : cases) {
    for (const Operation& operation : changes()) {
      SCOPED_TRACE(std::string(c.what) + ": " + operation.what);
      const TempFolder folder;
      writeBytes(folder / "a.lib", kLibrary);
      writeBytes(folder / "b.lib", kOther);
      c.prepare(folder);
      const Identity before = identityOf(folder / "a.lib");
      const std::vector<std::string> names = folder.names();
      const auto attempt = [&] {
        return static_cast<int>(operation.run(folder / "a.lib", folder / "b.lib").error);
      };
      EXPECT_EQ(c.user ? runAsUser(*c.user, kTeam, attempt) : attempt(), 0);
      EXPECT_EQ(readBytes(folder / "a.lib"), plainResult(operation));
      EXPECT_EQ(identityOf(folder / "a.lib"), before);
      EXPECT_EQ(folder.names(), names);
      if (fs::exists(folder / "link")) {
        EXPECT_EQ(readBytes(folder / "link"), plainResult(operation));
      }
    }
  }
}

// A full disk (a quota on a copy-on-write file system) that refuses putting the old content back
// as well: each change either leaves the library as it was, or says that it did not and where
// its recovery copy holds the old library whole.
TEST(SharedLibrary, AFullDiskThatRefusesTheOldContentTooIsReported) {
  const std::error_code full = std::make_error_code(std::errc::no_space_on_device);
  for (const Operation& operation : changes()) {
    SCOPED_TRACE(operation.what);
    const TempFolder folder;
    writeBytes(folder / "b.lib", kOther);
    int reported = 0;
    for (int writes = 0;; ++writes) {
      SCOPED_TRACE(writes);
      ASSERT_LT(writes, 20);
      writeBytes(folder / "a.lib", kLibrary);
      fs::remove(folder / "link");
      fs::create_hard_link(folder / "a.lib", folder / "link");
      toolkit::failAfter(toolkit::FaultPoint::Write, writes, full);
      toolkit::failAfter(toolkit::FaultPoint::Restore, 0, full);
      const FileStatus status = operation.run(folder / "a.lib", folder / "b.lib");
      toolkit::clearWriteFaults();
      if (status == FileError::None) break;
      const std::vector<fs::path> copies = toolkit::recoveryCopiesOf(folder / "link");
      if (readBytes(folder / "a.lib") == kLibrary && copies.empty()) continue;
      ASSERT_EQ(copies.size(), 1u) << "a changed library and no recovery copy";
      EXPECT_EQ(readBytes(copies[0]), kLibrary);
      // What reports its status says where the copy is.
      if (!status.recoveryCopy.empty()) {
        EXPECT_EQ(status.recoveryCopy, copies[0]);
        ++reported;
      }
      fs::remove(copies[0]);
    }
    // Merge and save are told as done or not here.
    if (operation.what != std::string("classic merge") && operation.what != std::string("save")) {
      EXPECT_GT(reported, 0);
    }
  }
}

// An interrupted rewrite in place by a colleague: the library's owner can read the recovery copy
// and is told of it, though the copy is the colleague's and its owner shares no group with it.
TEST(SharedLibrary, AColleaguesRecoveryCopyIsTheOwnersToRead) {
  constexpr gid_t kOwnGroup = 40011;
  const TempFolder folder;
  writeBytes(folder / "a.lib", kLibrary);
  writeBytes(folder / "b.lib", kOther);
  shareWithTeam(folder);
  const int saved = runAsUser(kSaver, kTeam, [&] {
    // The disk fills once the recovery copy has its name: the library is not written, nor put
    // back.
    const std::error_code full = std::make_error_code(std::errc::no_space_on_device);
    toolkit::pauseAt(toolkit::FaultPoint::Replace,
                     [&] { toolkit::failAfter(toolkit::FaultPoint::Write, 0, full); });
    toolkit::failAfter(toolkit::FaultPoint::Restore, 0, full);
    return classic::replacePart(folder / "a.lib", u"A", u"new").recoveryCopy.empty() ? 1 : 0;
  });
  ASSERT_EQ(saved, 0);
  const std::vector<fs::path> copies = toolkit::recoveryCopiesOf(folder / "a.lib");
  ASSERT_EQ(copies.size(), 1u);
  struct stat copy {};
  ASSERT_EQ(::stat(copies[0].c_str(), &copy), 0);
  EXPECT_EQ(copy.st_uid, kSaver);
  EXPECT_EQ(copy.st_gid, kTeam);
  const int found = runAsUser(kColleague, kOwnGroup, [&] {
    return toolkit::recoveryCopiesOf(folder / "a.lib") == copies && readBytes(copies[0]) == kLibrary
               ? 0
               : 1;
  });
  EXPECT_EQ(found, 0);
}

// A new library in a folder with a default ACL gets what that ACL gives, as a file any program
// creates there would: the colleague it names may write it.
TEST(SharedLibrary, ANewLibraryTakesTheFoldersDefaultAcl) {
  for (const Operation& operation : changes()) {
    if (operation.what == std::string("classic remove") ||
        operation.what == std::string("classic overwrite") ||
        operation.what == std::string("classic merge")) {
      continue;  // these change an existing library only
    }
    SCOPED_TRACE(operation.what);
    const TempFolder folder;
    writeBytes(folder / "b.lib", kOther);
    ::chmod(folder.path().c_str(), 0711);
    run("setfacl -d -m u:" + std::to_string(kOutsider) + ":rw " + folder.path().string());
    ASSERT_EQ(operation.run(folder / "new.lib", folder / "b.lib"), FileError::None);
    const int writable = runAsUser(kOutsider, kOutsider, [&] {
      const int fd = ::open((folder / "new.lib").c_str(), O_WRONLY);
      return fd >= 0 ? 0 : 1;
    });
    EXPECT_EQ(writable, 0);
  }
}

// A rewrite in place that fails at any write (of the recovery copy or of the library) leaves the
// library byte for byte as it was, and nothing beside it.
TEST(SharedLibrary, ARewriteInPlaceThatFailsPutsTheOldContentBack) {
  const TempFolder folder;
  writeBytes(folder / "a.lib", kLibrary);
  fs::create_hard_link(folder / "a.lib", folder / "link");
  int failures = 0;
  for (;; ++failures) {
    ASSERT_LT(failures, 20);
    toolkit::failWritesAfter(failures);
    const FileStatus status = classic::replacePart(folder / "a.lib", u"A", u"new");
    toolkit::clearWriteFaults();
    if (status == FileError::None) break;
    EXPECT_EQ(status.reason, std::errc::io_error);
    EXPECT_EQ(readBytes(folder / "a.lib"), kLibrary);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"a.lib", "link"}));
  }
  EXPECT_GE(failures, 3) << "the temporary file, the recovery copy and the library each written";
  EXPECT_EQ(readBytes(folder / "link"), "[Library]\r\nGROUP:A\r\nnew\r\nENDGR:\r\n");
}

TEST(SharedLibrary, TwoProgramsChangingOneLibraryLoseNothing) {
  constexpr int kEach = 120;
  const TempFolder folder;
  const fs::path library = folder / "a.lib";
  std::string start = "[Library]\r\n";
  for (int i = 0; i < kEach; ++i)
    start += "GROUP:R" + std::to_string(i) + "\r\nENDGR:\r\nGROUP:S" + std::to_string(i) +
             "\r\nold\r\nENDGR:\r\n";
  writeBytes(library, start);
  const auto name = [](char kind, int i) {
    return toolkit::fromUtf8(std::string(1, kind) + std::to_string(i));
  };
  // Three programs at once, each counting the commands that did not do what they said.
  const std::vector<std::function<int()>> programs = {
      [&] {
        int wrong = 0;
        for (int i = 0; i < kEach; ++i)
          wrong += classic::appendPart(library, name('P', i), u"added") != FileError::None;
        return wrong;
      },
      [&] {
        int wrong = 0;
        for (int i = 0; i < kEach; ++i)
          wrong += classic::removePart(library, name('R', i)).outcome !=
                   classic::PartRemoval::Outcome::Removed;
        return wrong;
      },
      [&] {
        int wrong = 0;
        for (int i = 0; i < kEach; ++i)
          wrong += classic::replacePart(library, name('S', i), u"new") != FileError::None;
        return wrong;
      },
  };
  std::vector<pid_t> children;
  for (const auto& program : programs) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(program());
    children.push_back(child);
  }
  for (const pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "commands failed: " << status;
  }

  std::multiset<std::u16string> names;
  for (const classic::PartBlock& block : classic::readPartBlocks(library).blocks) {
    names.insert(block.name);
    EXPECT_EQ(block.data, block.name[0] == u'P' ? u"added\r\n" : u"new\r\n");
  }
  std::multiset<std::u16string> expected;
  for (int i = 0; i < kEach; ++i) {
    expected.insert(name('P', i));
    expected.insert(name('S', i));
  }
  EXPECT_EQ(names, expected);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"a.lib"});
}

TEST(SharedLibrary, ALibraryLockedByAnotherProgramIsRefusedAfterAWait) {
  toolkit::setLockWait(std::chrono::milliseconds(100));
  for (const Operation& operation : changes()) {
    SCOPED_TRACE(operation.what);
    const TempFolder folder;
    writeBytes(folder / "a.lib", kLibrary);
    writeBytes(folder / "b.lib", kOther);
    test_support::HeldLock held(folder / "a.lib");
    ASSERT_EQ(held.status(), FileError::None);
    const FolderSnapshot files = snapshot(folder.path());
    const FileStatus status = operation.run(folder / "a.lib", folder / "b.lib");
    EXPECT_EQ(status, operation.what == std::string("classic merge") ||
                              operation.what == std::string("save")
                          ? FileError::WriteFailed
                          : FileError::Busy);
    EXPECT_EQ(snapshot(folder.path()), files);
    held.release();
    EXPECT_EQ(operation.run(folder / "a.lib", folder / "b.lib"), FileError::None);
  }
  toolkit::setLockWait(std::chrono::seconds(5));
}

// Every command that reads a library, as a status.
const std::vector<Operation>& reads() {
  static const std::vector<Operation> table = {
      {"classic list", [](const fs::path& library,
                          const fs::path&) { return classic::listPartNames(library).error; }},
      {"classic read", [](const fs::path& library,
                          const fs::path&) { return classic::readPart(library, u"A").error; }},
      {"classic blocks", [](const fs::path& library,
                            const fs::path&) { return classic::readPartBlocks(library).error; }},
      {"classic remove", [](const fs::path& library,
                            const fs::path&) { return classic::removePart(library, u"A").error; }},
      {"classic overwrite",
       [](const fs::path& library, const fs::path&) {
         return classic::replacePart(library, u"A", u"new");
       }},
      {"open",
       [](const fs::path& library, const fs::path&) {
         RealDocument parts;
         const libcore::ReadReport report = parts.read(toolkit::textFromPath(library), true);
         return report.failure == libcore::ReadFailure::TooLarge ? FileStatus(FileError::TooLarge)
                : report.failure == libcore::ReadFailure::Unreadable
                    ? FileStatus(FileError::ReadFailed)
                    : FileStatus();
       }},
  };
  return table;
}

// Files no program can take as a library are refused at once, without reading them (a sparse
// file of 100 GiB would not fit in memory) and without waiting (a FIFO never ends).
TEST(SharedLibrary, OddFilesAreRefusedAtOnce) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> make;
    const std::vector<Operation>& operations;
    FileError error;
  };
  const auto sparse = [](std::uint64_t size) {
    return [size](const fs::path& file) {
      const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT, 0644);
      ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
      ::close(fd);
    };
  };
  const auto fifo = [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); };
  const Case cases[] = {
      {"100 GiB", sparse(100ull << 30), reads(), FileError::TooLarge},
      {"2 GiB", sparse(toolkit::kLargestReadableFile + 1), reads(), FileError::TooLarge},
      {"FIFO, read", fifo, reads(), FileError::NotAFile},
      {"FIFO, changed", fifo, changes(), FileError::NotAFile},
  };
  for (const Case& c : cases) {
    for (const Operation& operation : c.operations) {
      SCOPED_TRACE(std::string(c.what) + ": " + operation.what);
      const TempFolder folder;
      writeBytes(folder / "b.lib", kOther);
      c.make(folder / "a.lib");
      // In a child that a hang or a crash cannot take the test with.
      const int error = runInChild([&] {
        ::alarm(20);
        return static_cast<int>(operation.run(folder / "a.lib", folder / "b.lib").error);
      });
      const bool reportedAsWriteFailure =
          operation.what == std::string("classic merge") || operation.what == std::string("save");
      EXPECT_EQ(error, static_cast<int>(reportedAsWriteFailure ? FileError::WriteFailed
                                        : operation.what == std::string("open") &&
                                                c.error == FileError::NotAFile
                                            ? FileError::ReadFailed
                                            : c.error));
      EXPECT_EQ(folder.names(), (std::vector<std::string>{"a.lib", "b.lib"}));
    }
  }
}

// 80 kanji and ".lib": 244 bytes of the 255 a name may have. What a save puts beside the library
// has a short name of its own.
TEST(SharedLibrary, ALibraryWithALongNameCanBeChanged) {
  std::string name;
  for (int i = 0; i < 80; ++i)
    name += "部";
  name += ".lib";
  ASSERT_EQ(name.size(), 244u);
  for (const Operation& operation : changes()) {
    SCOPED_TRACE(operation.what);
    const TempFolder folder;
    writeBytes(folder / name, kLibrary);
    writeBytes(folder / "b.lib", kOther);
    EXPECT_EQ(operation.run(folder / name, folder / "b.lib"), FileError::None);
    EXPECT_EQ(readBytes(folder / name), plainResult(operation));
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"b.lib", name}));
  }
}

// A library whose absolute path is as long as the system takes, under a short name: every change
// works, though what it puts beside the library has a longer path.
TEST(SharedLibrary, ALibraryAtTheLongestPathCanBeChanged) {
  const TempFolder top;
  fs::path folder = top.path();
  const std::size_t length = 4095 - std::string("/a.lib").size();
  while (folder.native().size() < length)
    folder /= std::string(std::min<std::size_t>(length - folder.native().size() - 1, 200), 'd');
  fs::create_directories(folder);
  ASSERT_EQ((folder / "a.lib").native().size(), 4095u);
  for (const Operation& operation : changes()) {
    SCOPED_TRACE(operation.what);
    writeBytes(folder / "a.lib", kLibrary);
    writeBytes(folder / "b.lib", kOther);
    EXPECT_EQ(operation.run(folder / "a.lib", folder / "b.lib"), FileError::None);
    EXPECT_EQ(readBytes(folder / "a.lib"), plainResult(operation));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 2);
  }
}

}  // namespace
}  // namespace reliability_test
