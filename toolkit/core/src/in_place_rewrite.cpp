#include "in_place_rewrite.h"

#include <cstdint>
#include <string>

#include "save_files.h"
#include "write_faults.h"

namespace toolkit {
namespace {

enum class Writes { Faulted, Trusted };

// Makes `to` hold exactly what `from` holds, from the start of both, and flushes it. Trusted
// writes put old content back and are spared the injected faults.
std::error_code copyContent(native::File& from, native::File& to, Writes writes) {
  if (const std::error_code reason = from.seek(0)) return reason;
  if (const std::error_code reason = to.seek(0)) return reason;
  std::string buffer(1 << 20, '\0');
  std::uint64_t copied = 0;
  for (;;) {
    std::size_t got = 0;
    if (const std::error_code reason = from.read(buffer.data(), buffer.size(), got)) return reason;
    if (got == 0) break;
    const std::string_view piece(buffer.data(), got);
    if (const std::error_code reason =
            writes == Writes::Faulted ? faults::write(to, piece) : to.write(piece)) {
      return reason;
    }
    copied += got;
  }
  if (const std::error_code reason = to.truncate(copied)) return reason;
  return to.flush();
}

}  // namespace

FileStatus rewriteInPlace(native::File& library, native::File& content,
                          const std::filesystem::path& target) {
  // The copy is written under a temporary name and takes its recovery name only once complete,
  // so a recovery copy always holds the whole old content.
  native::File copy;
  std::filesystem::path writing;
  if (const std::error_code reason =
          save_files::create(target, save_files::Kind::Temporary, copy, writing)) {
    return {FileError::WriteFailed, reason};
  }
  const std::filesystem::path recovery = save_files::recoveryName(writing);
  std::error_code failed = native::shareLikeLibrary(library, copy);
  if (!failed) failed = copyContent(library, copy, Writes::Faulted);
  if (!failed) failed = native::renameFile(writing, recovery);
  if (failed) {
    native::removeFile(writing);
    return {FileError::WriteFailed, failed};
  }
  native::syncFolderOf(recovery);
  FileStatus status;
  if (const std::error_code reason = copyContent(content, library, Writes::Faulted)) {
    status = {FileError::WriteFailed, reason};
    // The recovery copy stays where the old content cannot be put back: the only whole version.
    if (copyContent(copy, library, Writes::Trusted)) return status;
  }
  native::removeFile(recovery);
  native::syncFolderOf(recovery);
  return status;
}

}  // namespace toolkit
