// The file operations on POSIX systems: the one source file that makes file system calls.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "save_files.h"
#include "toolkit/file_system.h"

namespace toolkit {
namespace {

using save_files::folderOf;
using save_files::Kind;

// Calls of writeAll() still allowed to succeed; negative when no fault is injected.
std::atomic<int> writesBeforeFault{-1};

std::error_code systemReason(int code = errno) {
  return {code, std::system_category()};
}

int openRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// close() may fail with a deferred write error (NFS, quotas), so its result counts.
bool closeChecked(int fd) {
  return ::close(fd) == 0 || errno == EINTR;
}

// Closes without disturbing errno, for clean-up on a path that reports an earlier error.
void closeQuietly(int fd) {
  const int saved = errno;
  ::close(fd);
  errno = saved;
}

// The mode bits a newly created file gets: mkstemp makes 0600, an ordinary create 0666 minus the
// umask. The umask can only be read by setting it, so it is read once.
mode_t newFileMode() {
  static const mode_t mode = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Makes a rename or an unlink in the folder durable. Some file systems cannot sync a folder, so
// the outcome does not decide success.
void syncFolder(const std::filesystem::path& file) {
  const int fd = openRetrying(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes all of bytes without the injected faults of writeAll(): for putting old content back.
bool writeFully(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left < SSIZE_MAX ? left : SSIZE_MAX);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes `to` hold exactly what `from` holds, from the start of both, and flushes it.
bool copyContent(int from, int to, bool (*write)(int, std::string_view)) {
  if (::lseek(from, 0, SEEK_SET) != 0 || ::lseek(to, 0, SEEK_SET) != 0) return false;
  std::string buffer(1 << 20, '\0');
  off_t copied = 0;
  for (;;) {
    const ssize_t n = ::read(from, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    if (!write(to, std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return false;
    copied += n;
  }
  return ::ftruncate(to, copied) == 0 && ::fsync(to) == 0;
}

// Creates a new file of the kind for the target under a fresh name (O_EXCL: never an existing
// file) and locks it, which tells every other save that it is in use.
int createSaveFile(const std::filesystem::path& target, Kind kind, std::filesystem::path& path) {
  std::string name = save_files::pattern(target, kind).native();
  const int fd =
      ::mkostemps(name.data(), static_cast<int>(save_files::suffixLength(kind)), O_CLOEXEC);
  if (fd < 0) return -1;
  path = name;
  // Where the file system has no locks this fails, and such a file is never taken for abandoned.
  ::flock(fd, LOCK_EX | LOCK_NB);
  return fd;
}

// True for a regular file of the name that no running save holds locked. `how` is LOCK_EX to
// take it over for removal, LOCK_SH to only look.
bool isAbandoned(const std::filesystem::path& file, int how) {
  const int fd = openRetrying(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info;
  const bool abandoned =
      ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, how | LOCK_NB) == 0;
  ::close(fd);
  return abandoned;
}

std::vector<std::filesystem::path> saveFilesOf(const std::filesystem::path& target, Kind kind) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folderOf(target), error)) {
    if (save_files::isNameOf(entry.path(), target, kind)) {
      found.push_back(entry.path());
    }
  }
  return found;
}

// A save killed before its rename leaves its temporary file behind. Its lock went with the
// process, so a temporary file of the target that can be locked belongs to no running save. Only
// called under the target's FileLock, which every save of an existing target holds from before it
// creates its temporary file: no save can be between creating and locking one.
void removeAbandonedTemps(const std::filesystem::path& target) {
  for (const std::filesystem::path& temp : saveFilesOf(target, Kind::Temporary)) {
    if (isAbandoned(temp, LOCK_EX)) ::unlink(temp.c_str());
  }
}

// The names of the extended attributes of an open file (ACLs among them); empty where the file
// system has none. Nothing on failure.
std::optional<std::vector<std::string>> attributeNames(int fd) {
  std::string list;
  for (;;) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) {
      if (errno == ENOTSUP) return std::vector<std::string>();
      return std::nullopt;
    }
    list.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::flistxattr(fd, list.data(), list.size());
    if (got >= 0) {
      list.resize(static_cast<std::size_t>(got));
      break;
    }
    if (errno != ERANGE) return std::nullopt;  // ERANGE: grown meanwhile, asked again
  }
  std::vector<std::string> names;
  for (std::size_t start = 0; start < list.size();) {
    const std::size_t end = std::min(list.find('\0', start), list.size());
    names.emplace_back(list, start, end - start);
    start = end + 1;
  }
  return names;
}

std::optional<std::string> attributeValue(int fd, const std::string& name) {
  std::string value;
  for (;;) {
    const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
    if (size < 0) return std::nullopt;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return value;
    }
    if (errno != ERANGE) return std::nullopt;
  }
}

// Gives `to` exactly the extended attributes of `from`: those it lacks or holds otherwise are
// set, those `from` does not have (a default ACL of the folder, say) are removed.
bool copyAttributes(int from, int to) {
  const auto wanted = attributeNames(from);
  const auto present = attributeNames(to);
  if (!wanted || !present) return false;
  for (const std::string& name : *present) {
    if (std::find(wanted->begin(), wanted->end(), name) == wanted->end() &&
        ::fremovexattr(to, name.c_str()) != 0) {
      return false;
    }
  }
  for (const std::string& name : *wanted) {
    const std::optional<std::string> value = attributeValue(from, name);
    if (!value) return false;
    if (attributeValue(to, name) == value) continue;
    if (::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) return false;
  }
  return true;
}

// Gives the temporary file the owner, group, mode, ACL and extended attributes of the file it
// is to replace, and checks that they took. False where the system does not allow it: an
// ordinary user cannot give a file away to another owner or to a group they are not in.
bool takeOverIdentity(int original, int temp, const struct stat& info) {
  if (::fchown(temp, info.st_uid, info.st_gid) != 0 || !copyAttributes(original, temp) ||
      ::fchmod(temp, info.st_mode & 07777) != 0) {
    return false;
  }
  struct stat taken;
  return ::fstat(temp, &taken) == 0 && taken.st_uid == info.st_uid && taken.st_gid == info.st_gid &&
         (taken.st_mode & 07777) == (info.st_mode & 07777);
}

}  // namespace

ReadResult readWholeFile(const std::filesystem::path& path, std::uint64_t largest) {
  // stat() first so that a folder, fifo or device is refused without being opened.
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) {
    const FileError kind =
        errno == ENOENT || errno == ENOTDIR ? FileError::NotFound : FileError::OpenFailed;
    return {{}, {kind, systemReason()}};
  }
  if (!S_ISREG(info.st_mode)) return {{}, FileError::NotAFile};
  if (static_cast<std::uint64_t>(info.st_size) > largest) return {{}, FileError::TooLarge};
  const int fd = openRetrying(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    return {{}, {errno == ENOENT ? FileError::NotFound : FileError::OpenFailed, systemReason()}};
  }
  ReadResult result;
  try {
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {  // replaced since the stat() above
      ::close(fd);
      return {{}, FileError::NotAFile};
    }
    // The size is only a hint: the file is read until its end, however long it has become, up
    // to the largest size taken.
    const std::uint64_t room = std::min<std::uint64_t>(largest, SIZE_MAX - 1);
    result.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(info.st_size, room)) + 1);
    std::size_t used = 0;
    for (;;) {
      if (used == result.bytes.size()) {
        if (used > room) {
          ::close(fd);
          return {{}, FileError::TooLarge};
        }
        result.bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(used * 2, room + 1)));
      }
      const ssize_t n = ::read(fd, result.bytes.data() + used, result.bytes.size() - used);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        const std::error_code reason = systemReason();
        ::close(fd);
        return {{}, {FileError::ReadFailed, reason}};
      }
      if (n == 0) break;
      used += static_cast<std::size_t>(n);
    }
    result.bytes.resize(used);
  } catch (const std::bad_alloc&) {
    ::close(fd);
    return {{}, {FileError::TooLarge, std::make_error_code(std::errc::not_enough_memory)}};
  }
  ::close(fd);
  return result;
}

bool fileExists(const std::filesystem::path& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::optional<FileStamp> fileStamp(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const auto ns = [](const struct timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
  };
  return FileStamp{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                   static_cast<std::uint64_t>(info.st_size), ns(info.st_mtim), ns(info.st_ctim)};
}

bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat infoA;
  struct stat infoB;
  return ::stat(a.c_str(), &infoA) == 0 && ::stat(b.c_str(), &infoB) == 0 && sameFile(infoA, infoB);
}

FileLock::~FileLock() {
  release();
}

void FileLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // which lets go of the lock
  fd_ = -1;
}

FileStatus FileLock::acquire(const std::filesystem::path& file, Missing missing) {
  release();
  const auto deadline = std::chrono::steady_clock::now() + lockWait();
  for (;;) {
    // The type is looked at before anything is opened: opening a FIFO or a device can block or
    // act on the device.
    struct stat info;
    if (::stat(file.c_str(), &info) != 0) {
      if (errno == ENOTDIR || (errno == ENOENT && missing == Missing::Fails)) {
        return {FileError::NotFound, systemReason()};
      }
      if (errno != ENOENT) return {FileError::OpenFailed, systemReason()};
    } else if (!S_ISREG(info.st_mode)) {
      return FileError::NotAFile;
    }
    const int create = missing == Missing::Created ? O_CREAT : 0;
    const int fd = openRetrying(file.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | create, 0666);
    if (fd < 0) {
      if (errno == EACCES || errno == EPERM || errno == EROFS) {
        return {FileError::ReadOnly, systemReason()};
      }
      if (errno == ENOENT) return {FileError::NotFound, systemReason()};
      return {FileError::WriteFailed, systemReason()};
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(fd);
      return FileError::NotAFile;
    }
    // Permission bits do not stop root; a library whose mode says read-only is left alone anyway.
    if ((info.st_mode & 0222) == 0) {
      ::close(fd);
      return FileError::ReadOnly;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      struct stat now;
      if (::stat(file.c_str(), &now) == 0 && sameFile(now, info)) {
        fd_ = fd;
        return {};
      }
      ::close(fd);  // replaced meanwhile: the lock guards a file no longer at the path
      continue;
    }
    const int cause = errno;
    ::close(fd);
    if (cause != EWOULDBLOCK && cause != EINTR)
      return {FileError::WriteFailed, systemReason(cause)};
    if (std::chrono::steady_clock::now() >= deadline) return FileError::Busy;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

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
  if (fd_ >= 0 || spent_ || !target_.has_filename()) return fail(FileError::WriteFailed);
  struct stat info;
  const bool replacing = ::stat(target_.c_str(), &info) == 0;
  if (replacing) {
    if (!S_ISREG(info.st_mode)) return fail(FileError::NotAFile);
    if (const FileStatus locked = lock_.acquire(target_); locked != FileError::None) {
      return fail(locked);
    }
    if (::fstat(lock_.fd_, &info) != 0) return fail({FileError::WriteFailed, systemReason()});
    removeAbandonedTemps(target_);
  } else if (errno != ENOENT) {
    return fail({FileError::WriteFailed, systemReason()});
  } else if (target == Target::MustExist) {
    return fail({FileError::NotFound, systemReason()});
  }

  fd_ = createSaveFile(target_, Kind::Temporary, temp_);
  if (fd_ < 0) return fail({FileError::WriteFailed, systemReason()});
  if (replacing) {
    inPlace_ = info.st_nlink > 1 || !takeOverIdentity(lock_.fd_, fd_, info);
  } else if (::fchmod(fd_, newFileMode()) != 0) {
    return fail({FileError::WriteFailed, systemReason()});
  }
  return {};
}

FileStatus AtomicFileWriter::write(std::string_view bytes) {
  if (fd_ < 0) return fail(FileError::WriteFailed);
  if (!writeAll(fd_, bytes)) return fail({FileError::WriteFailed, systemReason()});
  return {};
}

FileStatus AtomicFileWriter::commit() {
  if (fd_ < 0) return fail(FileError::WriteFailed);
  if (::fsync(fd_) != 0) return fail({FileError::WriteFailed, systemReason()});
  if (inPlace_) {
    if (const FileStatus rewritten = rewriteInPlace(); rewritten != FileError::None) {
      return fail(rewritten);
    }
  } else {
    // The temporary file stays open, and so locked, until it has its new name: no other save
    // takes it for abandoned and removes it under this one.
    if (::rename(temp_.c_str(), target_.c_str()) != 0) {
      return fail({FileError::WriteFailed, systemReason()});
    }
    temp_.clear();
    syncFolder(target_);
  }
  discard();
  spent_ = true;
  return {};
}

// Writes the temporary file's content into the target itself, which keeps its inode, owner and
// links. The old content goes to a flushed recovery copy first, and back into the target when
// the rewrite fails; a crash in between leaves the copy for the user.
FileStatus AtomicFileWriter::rewriteInPlace() {
  // The copy is written under a temporary name and takes its recovery name only once complete,
  // so a recovery copy always holds the whole old content.
  std::filesystem::path writing;
  const int copy = createSaveFile(target_, Kind::Temporary, writing);
  if (copy < 0) return {FileError::WriteFailed, systemReason()};
  const std::filesystem::path recovery = save_files::recoveryName(writing);
  struct stat info;
  if (::fstat(lock_.fd_, &info) != 0 || ::fchmod(copy, info.st_mode & 0666) != 0 ||
      !copyContent(lock_.fd_, copy, writeAll) || ::rename(writing.c_str(), recovery.c_str()) != 0) {
    const FileStatus failed{FileError::WriteFailed, systemReason()};
    ::unlink(writing.c_str());
    closeQuietly(copy);
    return failed;
  }
  syncFolder(recovery);
  FileStatus status;
  if (!copyContent(fd_, lock_.fd_, writeAll)) {
    status = {FileError::WriteFailed, systemReason()};
    if (!copyContent(copy, lock_.fd_, writeFully)) {
      ::close(copy);
      return status;  // the recovery copy stays: the only whole version there is
    }
  }
  ::unlink(recovery.c_str());
  syncFolder(recovery);
  ::close(copy);
  return status;
}

void AtomicFileWriter::discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
  lock_.release();
}

FileStatus appendToFile(const std::filesystem::path& path, std::string_view bytes) {
  struct stat info;
  const bool exists = ::stat(path.c_str(), &info) == 0;
  if (exists && !S_ISREG(info.st_mode)) return FileError::NotAFile;
  const int fd =
      openRetrying(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY, 0666);
  if (fd < 0) {
    if (exists && (errno == EACCES || errno == EPERM || errno == EROFS)) {
      return {FileError::ReadOnly, systemReason()};
    }
    return {FileError::WriteFailed, systemReason()};
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return FileError::NotAFile;
  }
  if ((info.st_mode & 0222) == 0) {
    ::close(fd);
    return FileError::ReadOnly;
  }
  // A failed append is taken back, so the file never ends in half of what was to be appended.
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
    const FileStatus failed{FileError::WriteFailed, systemReason()};
    if (::ftruncate(fd, info.st_size) == 0) ::fsync(fd);
    ::close(fd);
    return failed;
  }
  if (!closeChecked(fd)) return {FileError::WriteFailed, systemReason()};
  return {};
}

std::vector<std::filesystem::path> recoveryCopiesOf(const std::filesystem::path& library) {
  const std::filesystem::path target = save_files::resolvedTarget(library);
  std::vector<std::filesystem::path> copies;
  for (const std::filesystem::path& copy : saveFilesOf(target, Kind::Recovery)) {
    if (isAbandoned(copy, LOCK_SH)) copies.push_back(copy);
  }
  std::error_code error;
  std::sort(copies.begin(), copies.end(), [&error](const auto& a, const auto& b) {
    return std::filesystem::last_write_time(a, error) < std::filesystem::last_write_time(b, error);
  });
  return copies;
}

bool writeAll(int fd, std::string_view bytes) {
  int allowed = writesBeforeFault.load();
  while (allowed >= 0) {
    if (allowed == 0) {
      errno = EIO;
      return false;
    }
    if (writesBeforeFault.compare_exchange_weak(allowed, allowed - 1)) break;
  }
  return writeFully(fd, bytes);
}

void failWritesAfter(int calls) {
  writesBeforeFault.store(calls < 0 ? 0 : calls);
}

void clearWriteFaults() {
  writesBeforeFault.store(-1);
}

}  // namespace toolkit
