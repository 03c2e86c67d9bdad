// A program killed while it saves (power cut, kill -9, a crash elsewhere) must leave the library
// whole: either the complete old file or the complete new one, never a mixture or a stump.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "classic/library_file.h"
#include "libcore/library_writer.h"
#include "reliability_support.h"
#include "toolkit/file_system.h"
#include "toolkit/text.h"

namespace reliability_test {
namespace {

constexpr int kParts = 20000;
constexpr int kKills = 50;

using std::chrono::microseconds;

// A library of kParts parts; the two versions differ in every part's data. Previews are not
// drawn: only the writer is under test.
libcore::PartCollection largeLibrary(int version) {
  libcore::PartCollection parts;
  for (int i = 0; i < kParts; ++i) {
    const std::u16string n = toolkit::decimal(i);
    const std::u16string v = toolkit::decimal(version);
    parts.insert(i, parts.newId(u"部品 " + n, u"LAND:X=0,Y=0,A=1,B=" + v + u"\r\nLAND:X=" + n +
                                                  u",Y=0,A=1,B=50\r\nLINE:X1=0,Y1=0,X2=" + n +
                                                  u",Y2=" + v + u",W=1,L=1\r\n"));
  }
  return parts;
}

bool save(const libcore::PartCollection& parts, const fs::path& to) {
  return libcore::writeLibraryFile(parts, toolkit::textFromPath(to)) ==
         libcore::WriteOutcome::Written;
}

// What a killed save may leave beside the library: its hidden temporary file,
// ".partshelf-<16 hex digits>-XXXXXX.tmp". Anything else found beside it is a failure.
std::set<std::string> temporariesBeside(const fs::path& library) {
  const std::string name = library.filename();
  std::set<std::string> found;
  for (const auto& entry : fs::directory_iterator(library.parent_path())) {
    const std::string other = entry.path().filename();
    if (other == name) continue;
    EXPECT_TRUE(other.starts_with(".partshelf-") && other.ends_with(".tmp") && other.size() == 38)
        << other;
    found.insert(other);
  }
  return found;
}

// Tells when a file is created in a folder.
class CreationWatch {
 public:
  explicit CreationWatch(const fs::path& folder) : fd_(::inotify_init1(IN_CLOEXEC)) {
    if (fd_ < 0 || ::inotify_add_watch(fd_, folder.c_str(), IN_CREATE) < 0) {
      ADD_FAILURE() << "cannot watch " << folder;
    }
  }
  ~CreationWatch() { ::close(fd_); }
  CreationWatch(const CreationWatch&) = delete;
  CreationWatch& operator=(const CreationWatch&) = delete;

  // Waits up to a timeout for the next creation; false when none came.
  bool waitForCreation() {
    pollfd watched{fd_, POLLIN, 0};
    if (::poll(&watched, 1, 20'000) != 1) return false;
    alignas(inotify_event) char events[4096];
    return ::read(fd_, events, sizeof events) > 0;
  }

 private:
  int fd_;
};

microseconds timeOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration_cast<microseconds>(std::chrono::steady_clock::now() - start);
}

TEST(CrashDuringSave, AKilledSaveLeavesTheOldOrTheNewLibraryWhole) {
  const libcore::PartCollection oldParts = largeLibrary(1);
  const libcore::PartCollection newParts = largeLibrary(2);
  const TempFolder folder;
  const fs::path library = folder / "large.lib";

  ASSERT_TRUE(save(newParts, library));
  const std::string newBytes = readBytes(library);
  ASSERT_TRUE(save(oldParts, library));
  const std::string oldBytes = readBytes(library);
  // How long the writing to disk takes, from the temporary file's creation to the rename: the
  // shortest of a few writes, as the disk may still be busy with the saves before.
  microseconds writing = microseconds::max();
  for (int i = 0; i < 3; ++i) {
    writing = std::min(writing, timeOf([&] {
                         ASSERT_EQ(toolkit::writeFileAtomically(library, oldBytes),
                                   toolkit::FileError::None);
                       }));
  }

  // The child saves the two versions by turns until it is killed: at a random moment after its
  // first save has created its temporary file, up to twice the time the writing takes. A fixed
  // seed makes a failure repeatable.
  std::mt19937 random(7);
  std::uniform_int_distribution<long long> delay(0, 2 * writing.count());
  int kept = 0;
  int replaced = 0;
  int abandoned = 0;  // kills that left a temporary file
  std::set<std::string> temporaries;
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE(kill);
    const std::string before = readBytes(library);
    const bool oldOnDisk = before == oldBytes;
    CreationWatch watch(folder.path());
    const pid_t child = ::fork();
    if (child == 0) {
      for (;;) {
        save(oldOnDisk ? newParts : oldParts, library);
        save(oldOnDisk ? oldParts : newParts, library);
      }
    }
    ASSERT_GT(child, 0);
    const bool began = watch.waitForCreation();
    if (began) ::usleep(static_cast<useconds_t>(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(began) << "the save never began writing";

    const std::string after = readBytes(library);
    ASSERT_TRUE(after == oldBytes || after == newBytes) << "a mixed or cut library";
    ++(after == before ? kept : replaced);
    // Each kill leaves at most one temporary file.
    const std::set<std::string> now = temporariesBeside(library);
    const auto added = std::count_if(now.begin(), now.end(), [&](const std::string& name) {
      return !temporaries.contains(name);
    });
    EXPECT_LE(added, 1);
    abandoned += static_cast<int>(added);
    temporaries = now;
  }

  // The next save that completes clears away what the killed ones left.
  ASSERT_TRUE(save(newParts, library));
  EXPECT_EQ(readBytes(library), newBytes);
  EXPECT_TRUE(temporariesBeside(library).empty()) << "temporary files left behind";

  std::printf(
      "crash during save: %d kills of a %d-part save (%zu bytes, %lld us of writing): %d kept "
      "the library as it was, %d left the new one; %d left a temporary file, which a later save "
      "removed\n",
      kKills, kParts, oldBytes.size(), static_cast<long long>(writing.count()), kept, replaced,
      abandoned);
}

// A classic append killed at any of its writes leaves the old or the new library whole. With a
// second name the library is rewritten in place: a kill after its recovery copy was made leaves
// that copy, which holds the old library whole, and would any library be cut, it is there.
TEST(CrashDuringSave, AKilledAppendLeavesTheOldOrTheNewLibraryWhole) {
  struct Case {
    const char* what;
    bool secondName;
  };
  for (const Case& c : {Case{"renamed into place", false}, Case{"rewritten in place", true}}) {
    SCOPED_TRACE(c.what);
    const TempFolder folder;
    const fs::path library = folder / "a.lib";
    // Larger than one piece of a rewrite, so that a kill can fall between two.
    std::string old = "[Library]\r\n";
    while (old.size() < (3u << 19))
      old += "GROUP:R\r\nLAND:X=0,Y=0,A=1,B=1\r\nENDGR:\r\n";
    const std::string added = old + "GROUP:N\r\nnew\r\nENDGR:\r\n";
    int copiesLeft = 0;
    for (int kill = 1;; ++kill) {
      SCOPED_TRACE(kill);
      ASSERT_LT(kill, 100);
      writeBytes(library, old);
      if (c.secondName && !fs::exists(folder / "b.lib"))
        fs::create_hard_link(library, folder / "b.lib");
      // Ends the child at its kill-th write, before that write.
      const int status = runInChild([&] {
        int writes = 0;
        toolkit::pauseAt(toolkit::FaultPoint::Write, [&] {
          if (++writes == kill) ::_exit(9);
        });
        return classic::appendPart(library, u"N", u"new") == toolkit::FileError::None ? 0 : 1;
      });
      const std::string after = readBytes(library);
      const std::vector<fs::path> copies = toolkit::recoveryCopiesOf(library);
      if (status == 0) {
        EXPECT_EQ(after, added);
        EXPECT_TRUE(copies.empty());
        break;
      }
      ASSERT_EQ(status, 9);
      if (after != old && after != added) {
        ASSERT_EQ(copies.size(), 1u) << "a cut library without its recovery copy";
      }
      ASSERT_LE(copies.size(), 1u);
      for (const fs::path& copy : copies) {
        EXPECT_EQ(readBytes(copy), old);
        fs::remove(copy);
        ++copiesLeft;
      }
    }
    EXPECT_EQ(copiesLeft > 0, c.secondName);
  }
}

}  // namespace
}  // namespace reliability_test
