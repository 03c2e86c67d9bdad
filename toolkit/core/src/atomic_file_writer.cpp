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
  const std::error_code absent = faults::inspect(target_, info);
  const bool replacing = !absent;
  if (replacing) {
    if (info.kind != native::FileInfo::Kind::Regular) return fail(FileError::NotAFile);
    if (const FileStatus locked = lock_.acquire(target_); locked != FileError::None) {
      return fail(locked);
    }
    info = lock_.locked_->identity;
    save_files::removeLeftovers(target_, info);
  } else if (!native::isMissing(absent)) {
    return fail({FileError::WriteFailed, absent});
  } else if (target == Target::MustExist) {
    return fail({FileError::NotFound, absent});
  }

  // A new version of an existing file is private until it has the file's permissions; a new file
  // is created with the permissions new files get there and keeps them, so that the umask and the
  // folder's default ACL decide, as they would for any program.
  auto temporary = std::make_unique<Temporary>();
  if (const std::error_code reason = save_files::createTemporary(
          target_,
          replacing ? native::File::Permissions::Private : native::File::Permissions::AsNewFiles,
          temporary->file, temporary->path)) {
    return fail({FileError::WriteFailed, reason});
  }
  temporary_ = std::move(temporary);
  // A file with more than one name would lose its other names to a rename.
  inPlace_ = replacing &&
             (info.links > 1 || !native::takeOverIdentity(lock_.locked_->file, temporary_->file));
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
            faults::replace(temporary_->file, temporary_->path, target_, lock_.held())) {
      return fail({FileError::WriteFailed, reason});
    }
    temporary_->path.clear();
    native::syncFolderOf(target_);
    if (lock_.held()) passLock(*lock_.locked_, std::move(temporary_->file), target_);
  }
  discard();
  spent_ = true;
  return {};
}

void AtomicFileWriter::discard() {
  if (temporary_) {
    temporary_->file.close();
    if (!temporary_->path.empty()) faults::remove(temporary_->path);
    temporary_.reset();
  }
  lock_.release();
}

}  // namespace toolkit
