// FolderReplacement on Linux: the new folder is swapped in with renameat2's RENAME_EXCHANGE, which
// Linux alone has among the POSIX systems. Elsewhere the old folder would step aside under a
// temporary name first, as on Windows (folder_replacement_windows.cpp).
#if !defined(__linux__)
#error "folder_replacement_posix.cpp needs renameat2 (Linux)"
#endif

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "toolkit/file_system.h"
#include "toolkit/folder_replacement.h"

namespace toolkit {
namespace {

std::string systemReason(int error) {
  return std::strerror(error != 0 ? error : EIO);
}

// The mode an ordinary new folder gets: 0777 minus the umask, which can only be read by setting
// it.
mode_t newFolderMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<mode_t>(0777 & ~mask);
}

}  // namespace

FolderReplacement::FolderReplacement(std::filesystem::path folder) : folder_(std::move(folder)) {
  if (!folder_.has_filename()) folder_ = folder_.parent_path();
}

FolderReplacement::~FolderReplacement() {
  if (freshFd_ >= 0) ::close(freshFd_);
  if (fresh_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(fresh_, ignored);
}

std::string FolderReplacement::open() {
  const std::filesystem::path parent =
      folder_.has_parent_path() ? folder_.parent_path() : std::filesystem::path(".");
  std::string pattern = (parent / ("." + folder_.filename().string() + ".new-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) return systemReason(errno);
  fresh_ = pattern;
  freshFd_ = ::open(fresh_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (freshFd_ < 0) return systemReason(errno);
  return {};
}

std::string FolderReplacement::add(const std::string& name, std::string_view bytes) {
  const int fd =
      ::openat(freshFd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return systemReason(errno);
  const bool written = toolkit::writeAll(fd, bytes);
  const int writeError = errno;
  if (::close(fd) != 0 && written) return systemReason(errno);
  return written ? std::string() : systemReason(writeError);
}

std::string FolderReplacement::commit() {
  // mkdtemp makes the folder private; the pictures are as public as any new folder.
  if (::fchmod(freshFd_, newFolderMode()) != 0) return systemReason(errno);
  // A missing folder is simply renamed into place, unless another run put one there meanwhile.
  if (::rename(fresh_.c_str(), folder_.c_str()) == 0) {
    fresh_.clear();
    return {};
  }
  if (errno != EEXIST && errno != ENOTEMPTY) return systemReason(errno);
  // Swapped in one step: a reader sees the old set or the new one, never a mixture.
  if (::renameat2(AT_FDCWD, fresh_.c_str(), AT_FDCWD, folder_.c_str(), RENAME_EXCHANGE) != 0) {
    return systemReason(errno);
  }
  std::error_code error;
  std::filesystem::remove_all(fresh_, error);  // now the old folder
  if (error) leftOver_ = fresh_;
  fresh_.clear();
  return {};
}

}  // namespace toolkit
