// Every command that writes a library, made to fail in every way a disk or a folder can fail it:
// each failure reaches the caller, and the library and its folder stay exactly as they were.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "classic/library_file.h"
#include "classic/merge_parts.h"
#include "libcore/library_reader.h"
#include "libcore/library_writer.h"
#include "reliability_support.h"
#include "toolkit/codepage.h"
#include "toolkit/file_system.h"
#include "toolkit/text.h"

namespace reliability_test {
namespace {

// Where an operation works: the library, a second library to merge from, a new file to save as.
struct Paths {
  fs::path library;
  fs::path other;
  fs::path newFile;
};

struct Operation {
  const char* what;
  // Runs the command; true when it reports success.
  std::function<bool(const Paths&)> run;
  // The file the command writes.
  fs::path Paths::*result;
};

const std::u16string kOtherLibrary =
    u"[Library]\r\nGROUP:ﾀﾞｲｵｰﾄﾞ\r\nLAND:X=0,Y=0,A=1,B=50\r\nLAND:X=300,Y=0,A=1,B=50\r\nENDGR:\r\n"
    u"GROUP:DIP14\r\nENDGR:\r\n";

// The mixed library as the version-2 program holds it after an edit: one part removed, one added.
const libcore::PartCollection& editedLibrary() {
  static RealDocument library;
  EXPECT_EQ(library.read(toolkit::textFromPath(mixedLibrary())).outcome,
            libcore::ReadOutcome::Read);
  EXPECT_FALSE(library.document.apply(libcore::RemovePart{2}).refused());
  EXPECT_FALSE(
      library.document.apply(libcore::AddPart{u"追加", u"LAND:X=0,Y=0,A=1,B=1\r\n"}).refused());
  return library.document.parts();
}

bool save(const libcore::PartCollection& parts, const fs::path& to) {
  return libcore::writeLibraryFile(parts, toolkit::textFromPath(to)) ==
         libcore::WriteOutcome::Written;
}

// Read before any command runs, so that a command run as another user only writes.
const std::vector<Operation>& operations() {
  static const libcore::PartCollection& edited = editedLibrary();
  static const std::vector<Operation> table = {
      {"save", [](const Paths& p) { return save(edited, p.library); }, &Paths::library},
      {"save as a new file", [](const Paths& p) { return save(edited, p.newFile); },
       &Paths::newFile},
      {"classic remove",
       [](const Paths& p) {
         return classic::removePart(p.library, u"DIP14").outcome ==
                classic::PartRemoval::Outcome::Removed;
       },
       &Paths::library},
      {"classic overwrite",
       [](const Paths& p) {
         return classic::replacePart(p.library, u"DIP14", u"LAND:X=0,Y=0,A=1,B=1") ==
                toolkit::FileError::None;
       },
       &Paths::library},
      {"classic add",
       [](const Paths& p) {
         return classic::appendPart(p.library, u"追加", u"LAND:X=0,Y=0,A=1,B=1") ==
                toolkit::FileError::None;
       },
       &Paths::library},
      {"classic merge",
       [](const Paths& p) {
         const std::vector<std::u16string> marked = {u"ﾀﾞｲｵｰﾄﾞ", u"DIP14"};
         // DIP14 is in the library already: the merge skips it and copies the other one.
         return classic::mergeParts(p.library, p.other, marked, [](std::u16string_view) {
                  return true;
                }) == classic::MergeOutcome::Completed;
       },
       &Paths::library},
      {"classic new library",
       [](const Paths& p) { return classic::createLibrary(p.library) == toolkit::FileError::None; },
       &Paths::library},
  };
  return table;
}

// Puts the mixed library and a second library in folder.
Paths layOut(const fs::path& folder) {
  const Paths paths{folder / "library.lib", folder / "other.lib", folder / "new.lib"};
  writeBytes(paths.library, readBytes(mixedLibrary()));
  writeBytes(paths.other, toolkit::encodeCp932(kOtherLibrary));
  return paths;
}

// The bytes the operation writes when nothing fails, from a folder of its own.
std::string cleanResult(const Operation& operation) {
  const TempFolder folder;
  const Paths paths = layOut(folder.path());
  const std::string before = readBytes(paths.*operation.result);
  EXPECT_TRUE(operation.run(paths)) << operation.what;
  const std::string after = readBytes(paths.*operation.result);
  EXPECT_NE(after, before) << operation.what << " changed nothing";
  return after;
}

TEST(InjectedFailure, AWriteThatFailsAtAnyCallChangesNothing) {
  int survived = 0;
  for (const Operation& operation : operations()) {
    SCOPED_TRACE(operation.what);
    const std::string expected = cleanResult(operation);
    const TempFolder folder;
    const Paths paths = layOut(folder.path());
    // Fail the first write call, then the second, ... until the command gets through.
    int calls = 0;
    for (;; ++calls) {
      ASSERT_LT(calls, 10000);
      const FolderSnapshot before = snapshot(folder.path());
      toolkit::failWritesAfter(calls);
      const bool succeeded = operation.run(paths);
      toolkit::clearWriteFaults();
      if (succeeded) break;
      EXPECT_EQ(snapshot(folder.path()), before) << "failing write call " << calls;
      ++survived;
    }
    EXPECT_GT(calls, 0);
    EXPECT_EQ(readBytes(paths.*operation.result), expected);
  }
  std::printf("injected failures: %d failing write calls survived\n", survived);
}

// A disk that fills up part way: the file size limit lets the first bytes of a write through and
// refuses the rest.
TEST(InjectedFailure, RunningOutOfRoomPartWayChangesNothing) {
  int survived = 0;
  for (const Operation& operation : operations()) {
    SCOPED_TRACE(operation.what);
    const std::size_t size = cleanResult(operation).size();
    const TempFolder folder;
    const Paths paths = layOut(folder.path());
    for (const std::size_t limit : {std::size_t{0}, size / 2, size - 1}) {
      SCOPED_TRACE(limit);
      const FolderSnapshot before = snapshot(folder.path());
      const int status = runInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit fileSize{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) return 2;
        return operation.run(paths) ? 1 : 0;
      });
      EXPECT_EQ(status, 0) << (status == 1 ? "reported as success" : "could not run");
      EXPECT_EQ(snapshot(folder.path()), before);
      ++survived;
    }
  }
  std::printf("injected failures: %d file size limits survived\n", survived);
}

TEST(InjectedFailure, AMissingFolderIsReportedAndNothingIsCreated) {
  const TempFolder folder;
  const Paths paths = layOut(folder.path());
  const Paths gone{folder / "gone" / "library.lib", paths.other, folder / "gone" / "new.lib"};
  int survived = 0;
  for (const Operation& operation : operations()) {
    SCOPED_TRACE(operation.what);
    const FolderSnapshot before = snapshot(folder.path());
    EXPECT_FALSE(operation.run(gone)) << "reported as success";
    EXPECT_EQ(snapshot(folder.path()), before);
    ++survived;
  }
  std::printf("injected failures: %d commands on a missing folder survived\n", survived);
}

// Permission bits do not stop root, so there the command runs as the user "nobody".
TEST(InjectedFailure, AnUnwritableFolderIsReportedAndNothingChanges) {
  const passwd* nobody = ::getpwnam("nobody");
  if (::geteuid() == 0 && nobody == nullptr) GTEST_SKIP() << "no user to run as instead of root";
  const TempFolder folder;
  const Paths paths = layOut(folder.path());
  using fs::perms;
  const perms readable = perms::owner_read | perms::group_read | perms::others_read;
  const perms searchable = perms::owner_exec | perms::group_exec | perms::others_exec;
  fs::permissions(paths.library, readable);
  fs::permissions(paths.other, readable);
  fs::permissions(folder.path(), readable | searchable);
  int survived = 0;
  for (const Operation& operation : operations()) {
    SCOPED_TRACE(operation.what);
    const FolderSnapshot before = snapshot(folder.path());
    const int status = runInChild([&] {
      if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 ||
                               ::setuid(nobody->pw_uid) != 0)) {
        return 2;
      }
      // The libraries can still be read: a failure comes from writing.
      if (classic::listPartNames(paths.library).error != toolkit::FileError::None) return 3;
      return operation.run(paths) ? 1 : 0;
    });
    EXPECT_EQ(status, 0) << (status == 1 ? "reported as success" : "could not run");
    EXPECT_EQ(snapshot(folder.path()), before);
    ++survived;
  }
  std::printf("injected failures: %d commands on an unwritable folder survived\n", survived);
  fs::permissions(folder.path(), perms::owner_all, fs::perm_options::add);
}

}  // namespace
}  // namespace reliability_test
