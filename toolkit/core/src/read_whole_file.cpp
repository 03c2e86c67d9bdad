// Reading a whole file in one piece.
#include <algorithm>
#include <cstdint>
#include <new>

#include "native_file.h"
#include "toolkit/file_system.h"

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
  // The kind is looked at before anything is opened: opening a FIFO or a device can block or act
  // on the device.
  native::FileInfo info;
  if (const std::error_code reason = native::inspect(path, info)) return {{}, openFailure(reason)};
  if (info.kind != native::FileInfo::Kind::Regular) return {{}, FileError::NotAFile};
  if (info.size > largest) return {{}, FileError::TooLarge};
  native::File file;
  if (const std::error_code reason = file.open(path, {})) return {{}, openFailure(reason)};
  // Replaced since it was looked at?
  if (file.info(info) || info.kind != native::FileInfo::Kind::Regular) {
    return {{}, FileError::NotAFile};
  }
  if (info.size > largest) return {{}, FileError::TooLarge};
  try {
    return readToEnd(file, info.size, largest);
  } catch (const std::bad_alloc&) {
    return {{}, {FileError::TooLarge, std::make_error_code(std::errc::not_enough_memory)}};
  }
}

}  // namespace toolkit
