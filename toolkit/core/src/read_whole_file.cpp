// Reading a whole file in one piece.
#include <algorithm>
#include <cstdint>
#include <new>
#include <thread>

#include "locked_file.h"
#include "native_file.h"
#include "toolkit/file_system.h"
#include "write_faults.h"

namespace toolkit {
namespace {

FileStatus openFailure(const std::error_code& reason) {
  return {native::isMissing(reason) ? FileError::NotFound : FileError::OpenFailed, reason};
}

// Reads from the start to the end, however long the file has become since its size was taken,
// up to `largest` bytes.
ReadResult readToEnd(native::File& file, std::uint64_t sizeHint, std::uint64_t largest) {
  const std::uint64_t room = std::min<std::uint64_t>(largest, SIZE_MAX - 1);
  ReadResult result;
  result.bytes.resize(static_cast<std::size_t>(std::min(sizeHint, room)) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == result.bytes.size()) {
      if (used > room) return {{}, FileError::TooLarge};
      result.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(used * 2, room + 1)));
    }
    std::size_t got = 0;
    if (const std::error_code reason =
            file.read(result.bytes.data() + used, result.bytes.size() - used, got)) {
      return {{}, {FileError::ReadFailed, reason}};
    }
    if (got == 0) break;
    used += got;
  }
  result.bytes.resize(used);
  return result;
}

}  // namespace

ReadResult readWholeFile(const std::filesystem::path& path, std::uint64_t largest) {
  const auto deadline = std::chrono::steady_clock::now() + lockWait();
  for (;;) {
    // The kind is looked at before anything is opened: opening a FIFO or a device can block or
    // act on the device.
    native::FileInfo info;
    if (const std::error_code reason = faults::inspect(path, info)) {
      return {{}, openFailure(reason)};
    }
    if (info.kind != native::FileInfo::Kind::Regular) return {{}, FileError::NotAFile};
    if (info.size > largest) return {{}, FileError::TooLarge};
    native::File file;
    if (const std::error_code reason = file.open(path, {})) return {{}, openFailure(reason)};
    if (const std::error_code reason = faults::inspect(file, info)) {
      return {{}, {FileError::OpenFailed, reason}};
    }
    if (info.kind != native::FileInfo::Kind::Regular) return {{}, FileError::NotAFile};  // replaced
    // A shared lock: while a change of ours holds the library, a read waits for it to end, and
    // never sees the library half rewritten.
    if (!isLockedByThisThread(info)) {
      if (const std::error_code refused = faults::tryLock(file, native::LockKind::Shared)) {
        if (native::isLockHeldElsewhere(refused)) {
          if (std::chrono::steady_clock::now() >= deadline) return {{}, FileError::Busy};
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
          continue;
        }
        // A file system without locks is read as it is.
      } else if (native::FileInfo now; !native::inspect(path, now) && !now.sameFileAs(info)) {
        continue;  // a new version took its place meanwhile: that one is read
      }
      if (const std::error_code reason = faults::inspect(file, info)) {  // its size after the wait
        return {{}, {FileError::OpenFailed, reason}};
      }
    }
    if (info.size > largest) return {{}, FileError::TooLarge};
    try {
      return readToEnd(file, info.size, largest);
    } catch (const std::bad_alloc&) {
      return {{}, {FileError::TooLarge, std::make_error_code(std::errc::not_enough_memory)}};
    }
  }
}

}  // namespace toolkit
