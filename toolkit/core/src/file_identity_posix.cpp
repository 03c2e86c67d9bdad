// A file's identity on POSIX systems: owner, group, mode, and the extended attributes, which
// hold its ACL.
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "native_file.h"

namespace toolkit::native {
namespace {

int fdOf(const File& file) {
  return static_cast<int>(file.handle());
}

std::error_code reasonOf(int code = errno) {
  return {code, std::system_category()};
}

// The mode bits a newly created file gets: 0666 minus the umask. The umask can only be read by
// setting it, so it is read once.
mode_t newFileMode() {
  static const mode_t mode = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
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

}  // namespace

// An ordinary user cannot give a file away to another owner or to a group they are not in.
bool takeOverIdentity(const File& original, File& temporary) {
  struct stat info;
  const int from = fdOf(original);
  const int to = fdOf(temporary);
  if (::fstat(from, &info) != 0 || ::fchown(to, info.st_uid, info.st_gid) != 0 ||
      !copyAttributes(from, to) || ::fchmod(to, info.st_mode & 07777) != 0) {
    return false;
  }
  struct stat taken;
  return ::fstat(to, &taken) == 0 && taken.st_uid == info.st_uid && taken.st_gid == info.st_gid &&
         (taken.st_mode & 07777) == (info.st_mode & 07777);
}

std::error_code shareLikeLibrary(const File& library, File& copy) {
  struct stat info;
  if (::fstat(fdOf(library), &info) != 0 || ::fchmod(fdOf(copy), info.st_mode & 0666) != 0) {
    return reasonOf();
  }
  return {};
}

std::error_code giveNewFileMode(File& file) {
  if (::fchmod(fdOf(file), newFileMode()) != 0) return reasonOf();
  return {};
}

}  // namespace toolkit::native
