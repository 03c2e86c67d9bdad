// The library lock between threads and programs: a thread's own changes share its lock, every
// other change and every read waits for it, and no read sees a library half rewritten.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "support/files.h"
#include "support/held_lock.h"
#include "toolkit/file_system.h"

namespace toolkit {
namespace {

namespace fs = std::filesystem;

const std::string kOld = "[Libraries]\r\nold\r\n";
const std::string kNew = "[Libraries]\r\nnew\r\n";

class FileLockTest : public testing::Test {
 protected:
  void SetUp() override { test_support::writeBytes(file_, kOld); }
  void TearDown() override {
    clearWriteFaults();
    setLockWait(std::chrono::seconds(5));
  }

  // What another thread, as another program would, gets when it tries to change and to read.
  std::pair<FileError, FileError> fromAnotherThread() const {
    std::pair<FileError, FileError> got;
    std::thread([&] {
      FileLock lock;
      got = {lock.acquire(file_).error, readWholeFile(file_).error};
    }).join();
    return got;
  }

  test_support::TempFolder temp_;
  const fs::path file_ = temp_ / "a.lib";
};

// A caller may hold the library locked around a save (compare, write, look again): the save
// shares the lock, and the lock stays with the new version, so other programs wait throughout.
TEST_F(FileLockTest, ASaveSharesItsThreadsLockWhichStaysWithTheNewVersion) {
  setLockWait(std::chrono::milliseconds(50));
  FileLock held;
  ASSERT_EQ(held.acquire(file_), FileError::None);
  EXPECT_EQ(writeFileAtomically(file_, kNew), FileError::None);
  EXPECT_EQ(readWholeFile(file_).bytes, kNew);
  EXPECT_EQ(fromAnotherThread(), std::make_pair(FileError::Busy, FileError::Busy));
  held.release();
  EXPECT_EQ(fromAnotherThread(), std::make_pair(FileError::None, FileError::None));
}

TEST_F(FileLockTest, ChangesAndReadsWaitForAnotherProgramsLock) {
  test_support::HeldLock other(file_);
  ASSERT_EQ(other.status(), FileError::None);
  setLockWait(std::chrono::milliseconds(50));
  EXPECT_EQ(writeFileAtomically(file_, kNew), FileError::Busy);
  EXPECT_EQ(appendToFile(file_, "more"), FileError::Busy);
  EXPECT_EQ(readWholeFile(file_).error, FileError::Busy);
  other.release();
  EXPECT_EQ(readWholeFile(file_).bytes, kOld);
}

// A save held at its write into a library with two names (rewritten in place): a read in the
// meantime waits for it instead of reading a library half rewritten, and then reads the new one.
TEST_F(FileLockTest, AReadWaitsForARewriteInPlace) {
  fs::create_hard_link(file_, temp_ / "b.lib");
  std::mutex mutex;
  std::condition_variable changed;
  bool paused = false;
  bool resume = false;
  int writes = 0;
  // The writes: the new content to its temporary file, the old to the recovery copy, then the
  // new into the library.
  pauseAt(FaultPoint::Write, [&] {
    if (++writes != 3) return;
    std::unique_lock<std::mutex> lock(mutex);
    paused = true;
    changed.notify_all();
    changed.wait(lock, [&] { return resume; });
  });
  std::thread save([&] { EXPECT_EQ(writeFileAtomically(file_, kNew), FileError::None); });
  {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [&] { return paused; });
  }
  setLockWait(std::chrono::milliseconds(50));
  EXPECT_EQ(readWholeFile(temp_ / "b.lib").error, FileError::Busy);
  setLockWait(std::chrono::seconds(5));
  std::thread read([&] { EXPECT_EQ(readWholeFile(temp_ / "b.lib").bytes, kNew); });
  {
    const std::lock_guard<std::mutex> lock(mutex);
    resume = true;
  }
  changed.notify_all();
  save.join();
  read.join();
}

}  // namespace
}  // namespace toolkit
