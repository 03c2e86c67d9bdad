// Appending to the end of a file.
#include "native_file.h"
#include "toolkit/file_system.h"
#include "write_faults.h"

namespace toolkit {

FileStatus appendToFile(const std::filesystem::path& path, std::string_view bytes) {
  native::FileInfo info;
  const bool exists = !native::inspect(path, info);
  if (exists && info.kind != native::FileInfo::Kind::Regular) return FileError::NotAFile;
  native::File file;
  if (const std::error_code reason = file.open(path, {native::Access::ReadWrite, true})) {
    if (exists && native::isRefused(reason)) return {FileError::ReadOnly, reason};
    return {FileError::WriteFailed, reason};
  }
  if (file.info(info) || info.kind != native::FileInfo::Kind::Regular) return FileError::NotAFile;
  if (info.readOnly) return FileError::ReadOnly;
  if (const std::error_code reason = file.seek(info.size)) return {FileError::WriteFailed, reason};
  // A failed append is taken back, so the file never ends in half of what was to be appended.
  std::error_code failed = faults::write(file, bytes);
  if (!failed) failed = file.flush();
  if (failed) {
    if (!file.truncate(info.size)) file.flush();
    return {FileError::WriteFailed, failed};
  }
  if (const std::error_code reason = file.close()) return {FileError::WriteFailed, reason};
  return {};
}

}  // namespace toolkit
