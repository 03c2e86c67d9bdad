#include "toolkit/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace toolkit {
namespace {

// Calls of writeAll() still allowed to succeed; negative when no fault is injected.
std::atomic<int> writesBeforeFault{-1};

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

// A symbolic link is replaced through the file it points to, so the link stays a link.
std::filesystem::path resolvedTarget(const std::filesystem::path& target) {
  std::error_code error;
  if (!std::filesystem::is_symlink(target, error)) return target;
  const std::filesystem::path resolved = std::filesystem::canonical(target, error);
  return error ? target : resolved;
}

std::filesystem::path folderOf(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  return folder.empty() ? "." : folder;
}

// The temporary files of a target are named "." + its name + "." + six letters or digits (the
// part mkostemps() fills in) + ".tmp".
constexpr std::string_view kTempSuffix = ".tmp";
constexpr std::size_t kTempUniqueLength = 6;

std::string tempPrefix(const std::filesystem::path& target) {
  return "." + target.filename().native() + ".";
}

bool isTempNameOf(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kTempUniqueLength + kTempSuffix.size() ||
      !name.starts_with(prefix) || !name.ends_with(kTempSuffix)) {
    return false;
  }
  for (const char c : name.substr(prefix.size(), kTempUniqueLength)) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// A save killed before its rename leaves its temporary file behind. Every writer holds a lock on
// its temporary file while it writes, and the system drops the lock when the process dies, so a
// temporary file of the target that can be locked belongs to no running save: it is removed.
void removeAbandonedTemps(const std::filesystem::path& target) {
  const std::string prefix = tempPrefix(target);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folderOf(target), error)) {
    if (!isTempNameOf(entry.path().filename().native(), prefix)) continue;
    const int fd = openRetrying(entry.path().c_str(), O_RDONLY | O_NOFOLLOW);
    if (fd < 0) continue;
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlink(entry.path().c_str());
    }
    ::close(fd);
  }
}

}  // namespace

ReadResult readWholeFile(const std::filesystem::path& path) {
  ReadResult result;
  // stat() first so that a folder, fifo or device is refused without being opened.
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) {
    result.error =
        errno == ENOENT || errno == ENOTDIR ? FileError::NotFound : FileError::OpenFailed;
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error = FileError::NotAFile;
    return result;
  }
  const int fd = openRetrying(path.c_str(), O_RDONLY);
  if (fd < 0) {
    result.error = errno == ENOENT ? FileError::NotFound : FileError::OpenFailed;
    return result;
  }
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {  // replaced since the stat() above
    ::close(fd);
    result.error = FileError::NotAFile;
    return result;
  }
  // The size is only a hint: the file is read until its end, however long it has become.
  result.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t used = 0;
  for (;;) {
    if (used == result.bytes.size()) result.bytes.resize(used * 2);
    const ssize_t n = ::read(fd, result.bytes.data() + used, result.bytes.size() - used);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return ReadResult{{}, FileError::ReadFailed};
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  ::close(fd);
  result.bytes.resize(used);
  return result;
}

bool fileExists(const std::filesystem::path& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isSameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  struct stat infoA;
  struct stat infoB;
  return ::stat(a.c_str(), &infoA) == 0 && ::stat(b.c_str(), &infoB) == 0 &&
         infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target)
    : target_(resolvedTarget(target)) {}

AtomicFileWriter::~AtomicFileWriter() {
  discard();
}

FileError AtomicFileWriter::open(Target target) {
  if (fd_ >= 0 || error_ != FileError::None) return error_ = FileError::WriteFailed;
  struct stat info;
  const bool replacing = ::stat(target_.c_str(), &info) == 0;
  if (!replacing && target == Target::MustExist) return error_ = FileError::NotFound;
  if (replacing && !S_ISREG(info.st_mode)) return error_ = FileError::WriteFailed;
  if (!target_.has_filename()) return error_ = FileError::WriteFailed;

  // mkostemps() creates the file with O_CREAT | O_EXCL under a fresh name: never an existing file.
  std::string name =
      (folderOf(target_) /
       (tempPrefix(target_) + std::string(kTempUniqueLength, 'X') + std::string(kTempSuffix)))
          .native();
  const int fd = ::mkostemps(name.data(), static_cast<int>(kTempSuffix.size()), O_CLOEXEC);
  if (fd < 0) return error_ = FileError::WriteFailed;
  fd_ = fd;
  temp_ = name;
  // Marks the file as in use until it is closed or the process ends (see removeAbandonedTemps).
  // Where the file system has no locks, this fails, and no temporary file is ever removed.
  ::flock(fd_, LOCK_EX | LOCK_NB);
  if (::fchmod(fd_, replacing ? info.st_mode & 0777 : newFileMode()) != 0) {
    discard();
    return error_ = FileError::WriteFailed;
  }
  return FileError::None;
}

FileError AtomicFileWriter::write(std::string_view bytes) {
  if (fd_ < 0) return error_ = FileError::WriteFailed;
  if (!writeAll(fd_, bytes)) {
    discard();
    return error_ = FileError::WriteFailed;
  }
  return FileError::None;
}

FileError AtomicFileWriter::commit() {
  if (fd_ < 0) return error_ = FileError::WriteFailed;
  const bool synced = ::fsync(fd_) == 0;
  const bool closed = closeChecked(fd_);
  fd_ = -1;
  if (!synced || !closed || ::rename(temp_.c_str(), target_.c_str()) != 0) {
    discard();
    return error_ = FileError::WriteFailed;
  }
  temp_.clear();
  // Make the rename itself durable. The new content is in place whatever this returns, and some
  // file systems cannot sync a folder, so its outcome does not decide success.
  const int folderFd = openRetrying(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  removeAbandonedTemps(target_);
  // The writer is spent: a further write() or commit() fails.
  error_ = FileError::WriteFailed;
  return FileError::None;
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
}

FileError writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  AtomicFileWriter writer(path);
  if (writer.open() != FileError::None || writer.write(bytes) != FileError::None) {
    return FileError::WriteFailed;
  }
  return writer.commit();
}

FileError appendToFile(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = openRetrying(path.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0666);
  if (fd < 0) return FileError::WriteFailed;
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return FileError::WriteFailed;
  }
  // A failed append is taken back, so the file never ends in half of what was to be appended.
  if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
    if (::ftruncate(fd, info.st_size) == 0) ::fsync(fd);
    ::close(fd);
    return FileError::WriteFailed;
  }
  return closeChecked(fd) ? FileError::None : FileError::WriteFailed;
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

void failWritesAfter(int calls) {
  writesBeforeFault.store(calls < 0 ? 0 : calls);
}

void clearWriteFaults() {
  writesBeforeFault.store(-1);
}

}  // namespace toolkit
