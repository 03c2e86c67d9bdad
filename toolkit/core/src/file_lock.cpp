// The lock every change of a library is made under.
#include <thread>

#include "locked_file.h"
#include "native_file.h"
#include "toolkit/file_system.h"

namespace toolkit {
namespace {

using Kind = native::FileInfo::Kind;

FileStatus openFailure(const std::error_code& reason) {
  if (native::isRefused(reason)) return {FileError::ReadOnly, reason};
  if (native::isMissing(reason)) return {FileError::NotFound, reason};
  return {FileError::WriteFailed, reason};
}

}  // namespace

FileLock::~FileLock() {
  release();
}

void FileLock::release() {
  locked_.reset();  // closing the file lets go of the lock
}

FileStatus FileLock::acquire(const std::filesystem::path& file, Missing missing) {
  release();
  const auto deadline = std::chrono::steady_clock::now() + lockWait();
  for (;;) {
    // The kind is looked at before anything is opened: opening a FIFO or a device can block or
    // act on the device.
    native::FileInfo info;
    if (const std::error_code reason = native::inspect(file, info)) {
      if (!native::isMissing(reason)) return {FileError::OpenFailed, reason};
      if (missing == Missing::Fails) return {FileError::NotFound, reason};
    } else if (info.kind != Kind::Regular) {
      return FileError::NotAFile;
    }
    auto locked = std::make_shared<Locked>();
    if (const std::error_code reason =
            locked->file.open(file, {native::Access::ReadWrite, missing == Missing::Created})) {
      return openFailure(reason);
    }
    if (locked->file.info(info) || info.kind != Kind::Regular) return FileError::NotAFile;
    if (info.readOnly) return FileError::ReadOnly;
    const std::error_code refused = locked->file.tryLock(native::LockKind::Exclusive);
    if (!refused) {
      native::FileInfo now;
      if (!native::inspect(file, now) && now.sameFileAs(info)) {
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
