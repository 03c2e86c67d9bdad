// The atomic writer: a new version is written beside the file and put in its place only when
// complete.
#include "in_place_rewrite.h"
#include "locked_file.h"
#include "native_file.h"
#include "save_files.h"
#include "toolkit/file_system.h"
#include "write_faults.h"

namespace toolkit {

struct AtomicFileWriter::Temporary {
  native::File file;
  std::filesystem::path path;  // empty once it has the target's name
};

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target)
    : target_(save_files::resolvedTarget(target)) {}

AtomicFileWriter::~AtomicFileWriter() {
  discard();
}

FileStatus AtomicFileWriter::fail(FileStatus status) {
  discard();
  spent_ = true;
  return status;
}

FileStatus AtomicFileWriter::open(Target target) {
  if (temporary_ || spent_ || !target_.has_filename()) return fail(FileError::WriteFailed);
  native::FileInfo info;
  const std::error_code absent = native::inspect(target_, info);
  const bool replacing = !absent;
  if (replacing) {
    if (info.kind != native::FileInfo::Kind::Regular) return fail(FileError::NotAFile);
    if (const FileStatus locked = lock_.acquire(target_); locked != FileError::None) {
      return fail(locked);
    }
    if (const std::error_code reason = lock_.locked_->file.info(info)) {
      return fail({FileError::WriteFailed, reason});
    }
    save_files::removeAbandonedTemporaries(target_);
  } else if (!native::isMissing(absent)) {
    return fail({FileError::WriteFailed, absent});
  } else if (target == Target::MustExist) {
    return fail({FileError::NotFound, absent});
  }

  auto temporary = std::make_unique<Temporary>();
  if (const std::error_code reason = save_files::create(target_, save_files::Kind::Temporary,
                                                        temporary->file, temporary->path)) {
    return fail({FileError::WriteFailed, reason});
  }
  temporary_ = std::move(temporary);
  if (replacing) {
    // A file with more than one name would lose its other names to a rename.
    inPlace_ = info.links > 1 || !native::takeOverIdentity(lock_.locked_->file, temporary_->file);
  } else if (const std::error_code reason = native::giveNewFileMode(temporary_->file)) {
    return fail({FileError::WriteFailed, reason});
  }
  return {};
}

FileStatus AtomicFileWriter::write(std::string_view bytes) {
  if (!temporary_) return fail(FileError::WriteFailed);
  if (const std::error_code reason = faults::write(temporary_->file, bytes)) {
    return fail({FileError::WriteFailed, reason});
  }
  return {};
}

FileStatus AtomicFileWriter::commit() {
  if (!temporary_) return fail(FileError::WriteFailed);
  if (const std::error_code reason = temporary_->file.flush()) {
    return fail({FileError::WriteFailed, reason});
  }
  if (inPlace_) {
    if (const FileStatus rewritten = rewriteInPlace(lock_.locked_->file, temporary_->file, target_);
        rewritten != FileError::None) {
      return fail(rewritten);
    }
  } else {
    // Where the system allows, the temporary file stays open, and so locked, until it has its new
    // name: no other save takes it for abandoned and removes it under this one.
    if (const std::error_code reason =
            native::replace(temporary_->file, temporary_->path, target_, lock_.held())) {
      return fail({FileError::WriteFailed, reason});
    }
    temporary_->path.clear();
    native::syncFolderOf(target_);
  }
  discard();
  spent_ = true;
  return {};
}

void AtomicFileWriter::discard() {
  if (temporary_) {
    temporary_->file.close();
    if (!temporary_->path.empty()) native::removeFile(temporary_->path);
    temporary_.reset();
  }
  lock_.release();
}

}  // namespace toolkit
