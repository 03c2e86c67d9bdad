// The platform-independent half of the file operations; the system calls are in
// file_system_posix.cpp.
#include "toolkit/file_system.h"

#include <atomic>

namespace toolkit {
namespace {

std::atomic<std::chrono::milliseconds::rep> lockWaitMilliseconds{5000};

}  // namespace

std::chrono::milliseconds lockWait() {
  return std::chrono::milliseconds(lockWaitMilliseconds.load());
}

void setLockWait(std::chrono::milliseconds wait) {
  lockWaitMilliseconds.store(wait.count());
}

FileStatus writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  AtomicFileWriter writer(path);
  if (const FileStatus opened = writer.open(); opened != FileError::None) return opened;
  if (const FileStatus written = writer.write(bytes); written != FileError::None) return written;
  return writer.commit();
}

}  // namespace toolkit
