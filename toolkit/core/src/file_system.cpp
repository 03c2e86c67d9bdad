// The small file operations: looking a file up, the lock's wait, a whole new content at once.
#include "toolkit/file_system.h"

#include <atomic>

#include "native_file.h"
#include "write_faults.h"

namespace toolkit {
namespace {

// Shared by every thread and atomic, so setLockWait in one thread never races with
// FileLock::acquire reading lockWait in another. The default wait is 5000 ms.
std::atomic<std::chrono::milliseconds::rep> lockWaitMilliseconds{5000};

}  // namespace

std::chrono::milliseconds lockWait() {
  return std::chrono::milliseconds(lockWaitMilliseconds.load());
}

void setLockWait(std::chrono::milliseconds wait) {
  lockWaitMilliseconds.store(wait.count());
}

bool fileExists(const std::filesystem::path& path) {
  native::FileInfo info;
  // A nonzero error_code from inspect means failure, so a missing path, an unreadable one or a
  // folder all give false.
  return !native::inspect(path, info) && info.kind == native::FileInfo::Kind::Regular;
}

FileStatus regularFileAt(const std::filesystem::path& path) {
  native::FileInfo info;
  if (const std::error_code reason = faults::inspect(path, info)) {
    // Only a missing path counts as NotFound; any other failure is OpenFailed.
    return {native::isMissing(reason) ? FileError::NotFound : FileError::OpenFailed, reason};
  }
  if (info.kind != native::FileInfo::Kind::Regular) return FileError::NotAFile;
  return {};
}

std::optional<FileStamp> fileStamp(const std::filesystem::path& path) {
  native::FileInfo info;
  // Gives nullopt for anything that is not a regular file, so stamps are compared only between
  // regular files.
  if (native::inspect(path, info) || info.kind != native::FileInfo::Kind::Regular) {
    return std::nullopt;
  }
  return FileStamp{info.device, info.inode, info.size, info.modifiedNs, info.statusChangedNs};
}

bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  native::FileInfo infoA;
  native::FileInfo infoB;
  // Short-circuits: when a cannot be inspected, b is never looked at, and either one failing gives
  // false.
  return !native::inspect(a, infoA) && !native::inspect(b, infoB) && infoA.sameFileAs(infoB);
}

FileStatus writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  AtomicFileWriter writer(path);
  // Each failing step returns at once, and the writer's destructor discards the temporary file and
  // releases the lock.
  if (const FileStatus opened = writer.open(); opened != FileError::None) return opened;
  if (const FileStatus written = writer.write(bytes); written != FileError::None) return written;
  return writer.commit();
}

}  // namespace toolkit
