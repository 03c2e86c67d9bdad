// Fault injection for tests, and writeAll(), which honours it.
#include "write_faults.h"

#include <atomic>
#include <cerrno>

#include "toolkit/file_system.h"

namespace toolkit {
namespace {

// Calls of writeAll() still allowed to succeed; negative when no fault is injected.
std::atomic<int> writesBeforeFault{-1};

// True when the write now asked for is to fail.
bool writeFails() {
  int allowed = writesBeforeFault.load();
  while (allowed >= 0) {
    if (allowed == 0) return true;
    if (writesBeforeFault.compare_exchange_weak(allowed, allowed - 1)) break;
  }
  return false;
}

}  // namespace

std::error_code faults::write(native::File& file, std::string_view bytes) {
  if (writeFails()) return std::make_error_code(std::errc::io_error);
  return file.write(bytes);
}

bool writeAll(int fd, std::string_view bytes) {
  if (writeFails()) {
    errno = EIO;
    return false;
  }
  return native::writeDescriptor(fd, bytes);
}

void failWritesAfter(int calls) {
  writesBeforeFault.store(calls < 0 ? 0 : calls);
}

void clearWriteFaults() {
  writesBeforeFault.store(-1);
}

}  // namespace toolkit
