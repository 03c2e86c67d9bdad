// Appending to the end of a file, as a new version of it.
#include "toolkit/file_system.h"

namespace toolkit {

FileStatus appendToFile(const std::filesystem::path& path, std::string_view bytes,
                        AppendLead lead) {
  // Created when missing, under the lock, so that two appends to a new file both land.
  FileLock lock;
  if (const FileStatus locked = lock.acquire(path, FileLock::Missing::Created);
      locked != FileError::None) {
    return locked;
  }
  if (bytes.empty()) return {};
  const ReadResult old = readWholeFile(path);  // under this thread's own lock
  if (old.error != FileError::None) return old.error;
  const std::string_view between = lead ? lead(old.bytes) : std::string_view();
  if (old.bytes.size() + between.size() + bytes.size() > kLargestReadableFile) {
    return FileError::TooLarge;
  }
  AtomicFileWriter writer(path);
  if (const FileStatus opened = writer.open(AtomicFileWriter::Target::MustExist);
      opened != FileError::None) {
    return opened;
  }
  for (const std::string_view piece : {std::string_view(old.bytes), between, bytes}) {
    if (const FileStatus written = writer.write(piece); written != FileError::None) return written;
  }
  return writer.commit();
}

}  // namespace toolkit
