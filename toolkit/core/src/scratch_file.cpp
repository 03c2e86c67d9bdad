/*
 * Creates a scratch file filled with the given bytes and rewound to its start, so the caller can
 * read them back at once.
 */
#include "toolkit/scratch_file.h"

#include "native_file.h"

namespace toolkit {

ScratchFile::ScratchFile() : file_(std::make_unique<native::File>()) {}

ScratchFile::~ScratchFile() = default;

FileStatus ScratchFile::create(std::string_view bytes) {
  std::error_code reason = file_->createScratch(path_);
  if (!reason) reason = file_->write(bytes);
  if (!reason) reason = file_->seek(0);
  if (!reason) return {};
  *file_ = native::File();
  path_.clear();
  return {FileError::WriteFailed, reason};
}

}  // namespace toolkit
