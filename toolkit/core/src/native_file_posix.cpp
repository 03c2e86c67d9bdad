// The native file layer on POSIX systems.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "native_file.h"
#include "save_files.h"

namespace toolkit::native {
namespace {

std::error_code reasonOf(int code = errno) {
  return {code, std::system_category()};
}

int fdOf(std::intptr_t handle) {
  return static_cast<int>(handle);
}

bool isErrno(const std::error_code& reason, std::initializer_list<int> codes) {
  if (reason.category() != std::system_category()) return false;
  for (const int code : codes) {
    if (reason.value() == code) return true;
  }
  return false;
}

std::int64_t nanoseconds(const struct timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

FileInfo infoFrom(const struct stat& s) {
  FileInfo info;
  info.kind = S_ISREG(s.st_mode)   ? FileInfo::Kind::Regular
              : S_ISDIR(s.st_mode) ? FileInfo::Kind::Folder
                                   : FileInfo::Kind::Other;
  info.device = static_cast<std::uint64_t>(s.st_dev);
  info.inode = static_cast<std::uint64_t>(s.st_ino);
  info.size = static_cast<std::uint64_t>(s.st_size);
  info.links = static_cast<std::uint64_t>(s.st_nlink);
  // Permission bits do not stop root; a file whose mode says read-only is left alone anyway.
  info.readOnly = (s.st_mode & 0222) == 0;
  info.modifiedNs = nanoseconds(s.st_mtim);
  info.statusChangedNs = nanoseconds(s.st_ctim);
  return info;
}

}  // namespace

std::error_code lastError() {
  return reasonOf();
}

bool isMissing(const std::error_code& reason) {
  return isErrno(reason, {ENOENT, ENOTDIR});
}

bool isRefused(const std::error_code& reason) {
  return isErrno(reason, {EACCES, EPERM, EROFS});
}

bool isLockHeldElsewhere(const std::error_code& reason) {
  return isErrno(reason, {EWOULDBLOCK, EAGAIN, EINTR});
}

std::error_code inspect(const std::filesystem::path& path, FileInfo& info) {
  struct stat s;
  if (::stat(path.c_str(), &s) != 0) return reasonOf();
  info = infoFrom(s);
  return {};
}

void File::closeHandle(std::intptr_t handle) {
  ::close(fdOf(handle));
}

std::error_code File::open(const std::filesystem::path& path, OpenOptions options) {
  int flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  flags |= options.access == Access::Read ? O_RDONLY : O_RDWR;
  if (options.create) flags |= O_CREAT;
  if (!options.followLinks) flags |= O_NOFOLLOW;
  int fd;
  do {
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return reasonOf();
  adopt(fd);
  return {};
}

std::error_code File::createUnique(const std::filesystem::path& pattern, std::size_t suffixLength,
                                   std::filesystem::path& made) {
  std::string name = pattern.native();
  const int fd = ::mkostemps(name.data(), static_cast<int>(suffixLength), O_CLOEXEC);
  if (fd < 0) return reasonOf();
  adopt(fd);
  made = name;
  return {};
}

std::error_code File::info(FileInfo& info) const {
  struct stat s;
  if (::fstat(fdOf(handle_), &s) != 0) return reasonOf();
  info = infoFrom(s);
  return {};
}

std::error_code File::read(char* into, std::size_t size, std::size_t& got) {
  for (;;) {
    const ssize_t n = ::read(fdOf(handle_), into, size < SSIZE_MAX ? size : SSIZE_MAX);
    if (n >= 0) {
      got = static_cast<std::size_t>(n);
      return {};
    }
    if (errno != EINTR) return reasonOf();
  }
}

std::error_code File::write(std::string_view bytes) {
  return writeDescriptor(fdOf(handle_), bytes) ? std::error_code() : reasonOf();
}

std::error_code File::seek(std::uint64_t offset) {
  if (::lseek(fdOf(handle_), static_cast<off_t>(offset), SEEK_SET) < 0) return reasonOf();
  return {};
}

std::error_code File::truncate(std::uint64_t size) {
  if (::ftruncate(fdOf(handle_), static_cast<off_t>(size)) != 0) return reasonOf();
  return {};
}

std::error_code File::flush() {
  if (::fsync(fdOf(handle_)) != 0) return reasonOf();
  return {};
}

std::error_code File::tryLock(LockKind kind) {
  const int how = kind == LockKind::Shared ? LOCK_SH : LOCK_EX;
  if (::flock(fdOf(handle_), how | LOCK_NB) != 0) return reasonOf();
  return {};
}

std::error_code File::close() {
  if (!isOpen()) return {};
  const int fd = fdOf(handle_);
  handle_ = -1;
  // EINTR: the descriptor is gone all the same.
  if (::close(fd) != 0 && errno != EINTR) return reasonOf();
  return {};
}

std::error_code replace(File&, const std::filesystem::path& temporaryPath,
                        const std::filesystem::path& target, bool) {
  return renameFile(temporaryPath, target);
}

std::error_code renameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return reasonOf();
  return {};
}

std::error_code removeFile(const std::filesystem::path& file) {
  if (::unlink(file.c_str()) != 0) return reasonOf();
  return {};
}

void syncFolderOf(const std::filesystem::path& file) {
  const int fd = ::open(save_files::folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool writeDescriptor(int fd, std::string_view bytes) {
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

}  // namespace toolkit::native
