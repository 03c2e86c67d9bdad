// The native file layer on POSIX systems. A path too long for the system to take whole (a library
// whose own path is near the limit, and the longer name of a file a save puts beside it) is
// reached through its folder, opened on its own.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "native_file.h"
#include "save_files.h"

namespace toolkit::native {
namespace {

// The default argument reads errno when the call is made, so this must follow the failing call
// before anything else can change errno.
std::error_code reasonOf(int code = errno) {
  return {code, std::system_category()};
}

int fdOf(std::intptr_t handle) {
  return static_cast<int>(handle);
}

// Only the system and generic categories carry errno values; a code of any other category never
// matches, whatever its number.
bool isErrno(const std::error_code& reason, std::initializer_list<int> codes) {
  if (reason.category() != std::system_category() && reason.category() != std::generic_category())
    return false;
  for (const int code : codes) {
    if (reason.value() == code) return true;
  }
  return false;
}

// A path as the *at() calls take it: the folder it is in (the working folder for a path short
// enough to be taken whole) and the rest.
class At {
 public:
  // A path shorter than PATH_MAX, or one with no folder part, is passed whole against the working
  // folder. A longer one opens its parent and keeps only the last name.
  explicit At(const std::filesystem::path& path) {
    if (path.native().size() < PATH_MAX || !path.has_parent_path()) {
      name_ = path.native();
      return;
    }
#if defined(O_PATH)
    constexpr int kSearchOnly = O_PATH;  // a folder that may be searched but not listed
#else
    constexpr int kSearchOnly = O_RDONLY;
#endif
    folder_ = ::open(path.parent_path().c_str(), kSearchOnly | O_DIRECTORY | O_CLOEXEC);
    name_ = path.filename().native();
  }
  ~At() {
    if (folder_ != AT_FDCWD && folder_ >= 0) ::close(folder_);
  }
  At(const At&) = delete;
  At& operator=(const At&) = delete;

  int folder() const {
    return folder_;
  }
  const char* name() const {
    return name_.c_str();
  }

 private:
  int folder_ = AT_FDCWD;  // -1 when the folder cannot be opened: the calls then fail with EBADF
  std::string name_;
};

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

// Every descriptor is opened close-on-exec, and an open interrupted by a signal is tried again, so
// EINTR never reaches the caller.
int openRetrying(const At& at, int flags, mode_t mode) {
  int fd;
  do {
    fd = ::openat(at.folder(), at.name(), flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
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
  // EINTR also counts as a lock held elsewhere, so an interrupted attempt is simply tried later.
  return isErrno(reason, {EWOULDBLOCK, EAGAIN, EINTR});
}

bool isTaken(const std::error_code& reason) {
  return isErrno(reason, {EEXIST});
}

bool isUnsupported(const std::error_code& reason) {
  // EINVAL counts as unsupported; renameat2, for one, gives it for a flag that the kernel or the
  // file system does not know.
  return isErrno(reason, {ENOSYS, EINVAL, ENOTSUP, EOPNOTSUPP});
}

std::error_code inspect(const std::filesystem::path& path, FileInfo& info) {
  const At at(path);
  struct stat s;
  if (::fstatat(at.folder(), at.name(), &s, 0) != 0) return reasonOf();
  info = infoFrom(s);
  return {};
}

void File::closeHandle(std::intptr_t handle) {
  ::close(fdOf(handle));
}

std::error_code File::open(const std::filesystem::path& path, OpenOptions options) {
  // O_NONBLOCK keeps open from waiting on a FIFO that has no writer, and O_NOCTTY keeps a terminal
  // from becoming the controlling one.
  int flags = O_NONBLOCK | O_NOCTTY;
  flags |= options.access == Access::Read ? O_RDONLY : O_RDWR;
  if (options.create) flags |= O_CREAT;
  if (!options.followLinks) flags |= O_NOFOLLOW;
  // The mode matters only with O_CREAT, and the umask then takes bits away from 0666.
  const int fd = openRetrying(At(path), flags, 0666);
  if (fd < 0) return reasonOf();
  adopt(fd);
  return {};
}

std::error_code File::createNew(const std::filesystem::path& path, Permissions permissions) {
  const mode_t mode = permissions == Permissions::Private ? 0600 : 0666;
  // O_EXCL with O_NOFOLLOW fails even when a symbolic link has the name, dangling or not.
  const int fd = openRetrying(At(path), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, mode);
  if (fd < 0) return reasonOf();
  adopt(fd);
  return {};
}

std::error_code File::createScratch(std::filesystem::path& readable) {
  const char* folder = std::getenv("TMPDIR");
  const std::filesystem::path in = folder && *folder ? folder : "/tmp";
#if defined(O_TMPFILE)
  // O_TMPFILE makes a file with no name in the folder; where the file system lacks it, open fails
  // and the named fallback below runs.
  int fd = ::open(in.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#else
  int fd = -1;
#endif
  if (fd < 0) {
    // A file system without unnamed files: a named one, whose name goes at once.
    std::string name = (in / "partshelf-XXXXXX").native();
    // mkostemp fills in the six X's in place, so name holds the real name for the unlink.
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return reasonOf();
    ::unlink(name.c_str());
  }
  adopt(fd);
#if defined(__linux__)
  readable = "/proc/self/fd/" + std::to_string(fd);  // opens the file anew, at its start
#else
  readable = "/dev/fd/" + std::to_string(fd);
#endif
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
    // A request above SSIZE_MAX is cut to it, because read's result must fit in ssize_t; got may
    // then be less than size.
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
  // LOCK_NB makes a conflict fail at once with EWOULDBLOCK. flock locks belong to the open file,
  // so another open of the same file in this process conflicts too.
  if (::flock(fdOf(handle_), how | LOCK_NB) != 0) return reasonOf();
  return {};
}

std::error_code File::close() {
  if (!isOpen()) return {};
  // The handle is cleared before the close, so the File counts as closed even when close reports
  // an error, and the destructor never closes the descriptor a second time.
  const int fd = fdOf(std::exchange(handle_, -1));
  // EINTR: the descriptor is gone all the same.
  if (::close(fd) != 0 && errno != EINTR) return reasonOf();
  return {};
}

std::error_code Folder::createNew(const std::filesystem::path& path) {
  // The folder starts private, 0700, whatever the umask would allow.
  if (::mkdir(path.c_str(), 0700) != 0) return reasonOf();
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return reasonOf();
  // From here held_ owns the descriptor. The lock taken next on it is what isFolderInUse finds,
  // and it lasts until held_ is closed.
  held_.adopt(fd);
  ::flock(fd, LOCK_EX | LOCK_NB);
  path_ = path;
  return {};
}

std::error_code Folder::createFile(const std::filesystem::path& name, File& file) {
  const int fd = ::openat(fdOf(held_.handle()), name.c_str(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return reasonOf();
  file.adopt(fd);
  return {};
}

bool isFolderInUse(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  // Only EWOULDBLOCK, a conflicting lock, means in use. A folder that cannot be opened, or any
  // other flock failure, reads as not in use. A lock that this probe does get goes away with the
  // close.
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return held;
}

// The lock is on the folder itself and stays through its renames.
std::error_code renameHeld(Folder& folder, const std::filesystem::path& to) {
  if (::rename(folder.path_.c_str(), to.c_str()) != 0) return reasonOf();
  folder.path_ = to;
  return {};
}

std::error_code exchange(Folder& folder, const std::filesystem::path& other) {
#if defined(__linux__) && defined(RENAME_EXCHANGE)
  // Linux alone among the POSIX systems swaps two names in one step.
  if (::renameat2(AT_FDCWD, folder.path_.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE) != 0) {
    return reasonOf();
  }
  // After the swap the held folder has other's name, and other's folder has the old name.
  folder.path_ = other;
  return {};
#else
  (void)folder;
  (void)other;
  // ENOSYS is one of the codes isUnsupported accepts, as the header promises.
  return reasonOf(ENOSYS);
#endif
}

std::error_code removeFolder(const std::filesystem::path& folder) {
  if (::rmdir(folder.c_str()) != 0) return reasonOf();
  return {};
}

std::error_code replace(File&, const std::filesystem::path& temporaryPath,
                        const std::filesystem::path& target, bool) {
  // rename replaces an existing target in one step on POSIX, so the open file and whether the
  // target exists play no part; the temporary stays open and keeps its lock.
  return renameFile(temporaryPath, target);
}

std::error_code renameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  const At source(from);
  const At destination(to);
  // Each side is resolved on its own, so either path may be too long to be taken whole.
  if (::renameat(source.folder(), source.name(), destination.folder(), destination.name()) != 0)
    return reasonOf();
  return {};
}

std::error_code removeFile(const std::filesystem::path& file) {
  const At at(file);
  if (::unlinkat(at.folder(), at.name(), 0) != 0) return reasonOf();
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
    // A signal before anything is written is retried. A short write moves on by what was written,
    // and a write of zero bytes ends the loop as a failure instead of spinning.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace toolkit::native
