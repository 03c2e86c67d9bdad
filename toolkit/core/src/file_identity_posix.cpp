// A file's identity on POSIX systems: owner, group, mode, and the extended attributes, which
// hold its ACL.
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

// A POSIX access ACL as the system keeps it in the attribute "system.posix_acl_access": a
// version, then entries of tag, permissions and id, little-endian.
constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr std::uint32_t kAclVersion = 2;
constexpr std::uint16_t kOwnerEntry = 0x01;
constexpr std::uint16_t kUserEntry = 0x02;
constexpr std::uint16_t kGroupEntry = 0x04;
constexpr std::uint16_t kNamedGroupEntry = 0x08;
constexpr std::uint16_t kMaskEntry = 0x10;
constexpr std::uint16_t kOtherEntry = 0x20;
constexpr std::uint32_t kNoId = 0xFFFFFFFF;

struct AclEntry {
  std::uint16_t tag;
  std::uint16_t permissions;
  std::uint32_t id;
};

std::uint32_t littleEndian(std::string_view bytes, std::size_t at, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = size; i-- > 0;)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void appendLittleEndian(std::string& bytes, std::uint32_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i, value >>= 8)
    bytes += static_cast<char>(value & 0xFF);
}

// The entries of the file's access ACL; those its mode stands for where it has none.
std::optional<std::vector<AclEntry>> accessAcl(int fd) {
  std::vector<AclEntry> entries;
  if (const std::optional<std::string> value = attributeValue(fd, kAccessAcl)) {
    if (value->size() < 4 || (value->size() - 4) % 8 != 0 ||
        littleEndian(*value, 0, 4) != kAclVersion) {
      return std::nullopt;
    }
    for (std::size_t at = 4; at < value->size(); at += 8) {
      entries.push_back({static_cast<std::uint16_t>(littleEndian(*value, at, 2)),
                         static_cast<std::uint16_t>(littleEndian(*value, at + 2, 2)),
                         littleEndian(*value, at + 4, 4)});
    }
    return entries;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0) return std::nullopt;
  const auto bits = [&](int shift) {
    return static_cast<std::uint16_t>((info.st_mode >> shift) & 7);
  };
  return std::vector<AclEntry>{
      {kOwnerEntry, bits(6), kNoId}, {kGroupEntry, bits(3), kNoId}, {kOtherEntry, bits(0), kNoId}};
}

// Gives the user the permissions of their own in the file's ACL, widening its mask to let them
// through. Where the file system has no ACLs nothing changes.
void grantAccess(int fd, uid_t user, std::uint16_t permissions) {
  std::optional<std::vector<AclEntry>> entries = accessAcl(fd);
  if (!entries) return;
  std::erase_if(*entries, [&](const AclEntry& entry) {
    return entry.tag == kMaskEntry || (entry.tag == kUserEntry && entry.id == user);
  });
  entries->push_back({kUserEntry, permissions, static_cast<std::uint32_t>(user)});
  std::uint16_t mask = 0;
  for (const AclEntry& entry : *entries) {
    if (entry.tag == kUserEntry || entry.tag == kGroupEntry || entry.tag == kNamedGroupEntry)
      mask |= entry.permissions;
  }
  entries->push_back({kMaskEntry, mask, kNoId});
  // The system takes the entries in order of tag, and of id within a tag.
  std::sort(entries->begin(), entries->end(), [](const AclEntry& a, const AclEntry& b) {
    return a.tag != b.tag ? a.tag < b.tag : a.id < b.id;
  });
  std::string value;
  appendLittleEndian(value, kAclVersion, 4);
  for (const AclEntry& entry : *entries) {
    appendLittleEndian(value, entry.tag, 2);
    appendLittleEndian(value, entry.permissions, 2);
    appendLittleEndian(value, entry.id, 4);
  }
  ::fsetxattr(fd, kAccessAcl, value.data(), value.size(), 0);
}

// The owner and group where the system allows (root, the owner itself), else the group where the
// saver belongs to it; the attributes (the ACL among them) where the file system takes them.
// None of these is needed for a copy to be made.
void takeWhatIsAllowed(int from, int to, const struct stat& info) {
  if (::fchown(to, info.st_uid, info.st_gid) != 0) {
    ::fchown(to, static_cast<uid_t>(-1), info.st_gid);
  }
  copyAttributes(from, to);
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
  const int from = fdOf(library);
  const int to = fdOf(copy);
  if (::fstat(from, &info) != 0) return reasonOf();
  takeWhatIsAllowed(from, to, info);
  if (::fchmod(to, info.st_mode & 0666) != 0) return reasonOf();
  // A colleague's save leaves a copy that is the colleague's: the library's owner is given
  // access of their own in its ACL, so that they can read it and are told of it.
  struct stat taken;
  if (::fstat(to, &taken) == 0 && taken.st_uid != info.st_uid) {
    grantAccess(to, info.st_uid, static_cast<std::uint16_t>((info.st_mode >> 6) & 06));
  }
  return {};
}

void shareLikeFolder(const File& old, File& fresh) {
  if (takeOverIdentity(old, fresh)) return;
  struct stat info;
  if (::fstat(fdOf(old), &info) != 0) return;
  takeWhatIsAllowed(fdOf(old), fdOf(fresh), info);
  ::fchmod(fdOf(fresh), info.st_mode & 07777);
}

}  // namespace toolkit::native
