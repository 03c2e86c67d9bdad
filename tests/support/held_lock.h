#pragma once
// A library's lock held as another program holds it: from a thread of its own. (Locks of one
// thread are shared by that thread's changes, so a lock held by the test's own thread would not
// keep the test's changes out.)
#include <filesystem>
#include <future>
#include <thread>

#include "toolkit/file_system.h"

namespace test_support {

class HeldLock {
 public:
  explicit HeldLock(const std::filesystem::path& file)
      : holder_([this, file] {
          toolkit::FileLock lock;
          acquired_.set_value(lock.acquire(file).error);
          released_.get_future().wait();
        }) {
    status_ = acquired_.get_future().get();
  }
  ~HeldLock() { release(); }
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;

  toolkit::FileError status() const { return status_; }
  void release() {
    if (!holder_.joinable()) return;
    released_.set_value();
    holder_.join();
  }

 private:
  std::promise<toolkit::FileError> acquired_;
  std::promise<void> released_;
  toolkit::FileError status_ = toolkit::FileError::None;
  std::thread holder_;  // last: started once the promises are there
};

}  // namespace test_support
