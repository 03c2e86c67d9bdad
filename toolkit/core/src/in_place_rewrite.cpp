#include "in_place_rewrite.h"

#include <cstdint>
#include <string>

#include "save_files.h"
#include "write_faults.h"

namespace toolkit {
namespace {

enum class Writes { New, Restore };

// Makes `to` hold exactly what `from` holds, from the start of both, and flushes it. Each write
// and the cutting to length pass the fault point of what they write: new or old content.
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
    if (writes == Writes::New) {
      if (const std::error_code reason = faults::write(to, piece)) return reason;
    } else if (const std::error_code reason = faults::pass(FaultPoint::Restore)) {
      return reason;
    } else if (const std::error_code written = to.write(piece)) {
      return written;
    }
    copied += got;
  }
  if (writes == Writes::Restore) {
    if (const std::error_code reason = faults::pass(FaultPoint::Restore)) return reason;
  }
  if (const std::error_code reason = to.truncate(copied)) return reason;
  return to.flush();
}

}  // namespace

FileStatus rewriteInPlace(native::File& library, native::File& content,
                          const std::filesystem::path& target) {
  native::FileInfo identity;
  if (const std::error_code reason = library.info(identity)) {
    return {FileError::WriteFailed, reason};
  }
  // The copy is written under a temporary name and takes its recovery name only once complete,
  // so a recovery copy always holds the whole old content. It is private until it has the
  // library's permissions.
  native::File copy;
  std::filesystem::path writing;
  if (const std::error_code reason =
          save_files::createTemporary(target, native::File::Permissions::Private, copy, writing)) {
    return {FileError::WriteFailed, reason};
  }
  const std::filesystem::path recovery = save_files::recoveryName(writing, identity);
  std::error_code failed = native::shareLikeLibrary(library, copy);
  if (!failed) failed = copyContent(library, copy, Writes::New);
  if (!failed) failed = faults::rename(writing, recovery);
  if (failed) {
    faults::remove(writing);
    return {FileError::WriteFailed, failed};
  }
  native::syncFolderOf(recovery);
  FileStatus status;
  if (const std::error_code reason = copyContent(content, library, Writes::New)) {
    status = {FileError::WriteFailed, reason};
    if (copyContent(copy, library, Writes::Restore)) {
      // The library stays part-written; the recovery copy holds the only whole version.
      status.recoveryCopy = recovery;
      return status;
    }
  }
  // The library is whole again, new or old. An empty copy says so even where it cannot be
  // removed (or the program ends before it is), and the next save removes it.
  if (!copy.truncate(0)) copy.flush();
  faults::remove(recovery);
  native::syncFolderOf(recovery);
  return status;
}

}  // namespace toolkit
