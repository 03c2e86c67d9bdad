// The lock every change of a library is made under.
#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "locked_file.h"
#include "native_file.h"
#include "toolkit/file_system.h"
#include "write_faults.h"

namespace toolkit {
namespace {

using Kind = native::FileInfo::Kind;

// The locks each thread holds. A second FileLock of a thread on the same file shares the first
// one's lock instead of waiting for it, so that a caller can hold a library locked around a save
// (read, compare, write, look again) while the writer takes the lock as it always does. (Kept
// for the process, not per thread: thread-local objects that need destroying are not safe with
// every compiler's threads.)
struct Held {
  std::thread::id holder;
  std::weak_ptr<FileLock::Locked> locked;
};
std::mutex heldMutex;
std::vector<Held> held;

std::shared_ptr<FileLock::Locked> findHeld(const native::FileInfo& file) {
  const std::lock_guard<std::mutex> guard(heldMutex);
  std::erase_if(held, [](const Held& entry) { return entry.locked.expired(); });
  for (const Held& entry : held) {
    if (entry.holder != std::this_thread::get_id()) continue;
    std::shared_ptr<FileLock::Locked> locked = entry.locked.lock();
    if (locked && locked->file.isOpen() && locked->identity.sameFileAs(file)) return locked;
  }
  return nullptr;
}

void noteHeld(const std::shared_ptr<FileLock::Locked>& locked) {
  const std::lock_guard<std::mutex> guard(heldMutex);
  held.push_back({std::this_thread::get_id(), locked});
}

// Why an existing file cannot be opened for a change, or a missing one cannot be created.
FileStatus openFailure(const std::error_code& reason, bool existed) {
  if (existed && native::isRefused(reason)) return {FileError::ReadOnly, reason};
  if (existed && native::isMissing(reason)) return {FileError::NotFound, reason};
  return {FileError::WriteFailed, reason};
}

}  // namespace

bool isLockedByThisThread(const native::FileInfo& file) {
  return findHeld(file) != nullptr;
}

void passLock(FileLock::Locked& locked, native::File placed, const std::filesystem::path& path) {
  if (!placed.isOpen() && (placed.open(path, {native::Access::ReadWrite}) ||
                           placed.tryLock(native::LockKind::Exclusive))) {
    placed = native::File();  // another program took it between the replacement and now
  }
  native::FileInfo identity;
  if (placed.isOpen() && placed.info(identity)) placed = native::File();
  locked.file = std::move(placed);
  locked.identity = identity;
}

FileLock::~FileLock() {
  release();
}

void FileLock::release() {
  locked_.reset();  // the last holder's closing the file lets go of the lock
}

FileStatus FileLock::acquire(const std::filesystem::path& file, Missing missing) {
  release();
  const auto deadline = std::chrono::steady_clock::now() + lockWait();
  for (;;) {
    // The kind is looked at before anything is opened: opening a FIFO or a device can block or
    // act on the device.
    native::FileInfo info;
    const std::error_code absent = faults::inspect(file, info);
    if (absent) {
      if (!native::isMissing(absent)) return {FileError::OpenFailed, absent};
      if (missing == Missing::Fails) return {FileError::NotFound, absent};
    } else if (info.kind != Kind::Regular) {
      return FileError::NotAFile;
    } else if (std::shared_ptr<Locked> held = findHeld(info)) {
      locked_ = std::move(held);
      return {};
    }
    auto locked = std::make_shared<Locked>();
    if (const std::error_code reason =
            locked->file.open(file, {native::Access::ReadWrite, missing == Missing::Created})) {
      return openFailure(reason, !absent);
    }
    if (const std::error_code reason = faults::inspect(locked->file, locked->identity)) {
      return {FileError::WriteFailed, reason};
    }
    if (locked->identity.kind != Kind::Regular) return FileError::NotAFile;
    if (locked->identity.readOnly) return FileError::ReadOnly;
    const std::error_code refused = faults::tryLock(locked->file, native::LockKind::Exclusive);
    if (!refused) {
      native::FileInfo now;
      if (!native::inspect(file, now) && now.sameFileAs(locked->identity)) {
        noteHeld(locked);
        locked_ = std::move(locked);
        return {};
      }
      continue;  // replaced meanwhile: the lock guards a file no longer at the path
    }
    if (!native::isLockHeldElsewhere(refused)) return {FileError::WriteFailed, refused};
    if (std::chrono::steady_clock::now() >= deadline) return FileError::Busy;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace toolkit
