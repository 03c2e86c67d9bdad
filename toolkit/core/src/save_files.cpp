#include "save_files.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "toolkit/text.h"
#include "write_faults.h"

namespace toolkit::save_files {
namespace {

// ".partshelf-" + 16 hexadecimal digits of a key + "-" + six unique characters + the kind's
// suffix: no user names a file like that, and at 38 bytes at most it fits wherever a library's
// name does. A temporary file's key is a hash of the library's name; a recovery copy's is the
// library's identity, so that it is found by any name of the library.
constexpr std::string_view kStart = ".partshelf-";
constexpr std::string_view kUnique = "XXXXXX";
constexpr std::string_view kTemporary = ".tmp";
constexpr std::string_view kRecovery = ".recovery";

std::string hex(std::uint64_t value) {
  std::string digits(16, '0');
  for (int i = 15; i >= 0; --i, value >>= 4)
    digits[static_cast<std::size_t>(i)] = "0123456789abcdef"[value & 0xF];
  return digits;
}

// FNV-1a over the bytes of the name: the same in every program and on every run, so any of them
// finds what another left beside the same library.
std::string nameKey(const std::filesystem::path& target) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : toSystemUtf8(textFromPath(target.filename()))) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3u;
  }
  return hex(hash);
}

// The inode (file index) alone: every name of a file in one folder is on one device, and a
// device number may change between mounts and differs between the machines sharing a drive.
std::string identityKey(const native::FileInfo& library) {
  return hex(library.inode);
}

// True when the file's name is exactly kStart + key + "-" + six letters or digits + suffix.
bool hasName(const std::filesystem::path& file, std::string_view key, std::string_view suffix) {
  return isUniqueName(file, std::string(kStart) + std::string(key) + "-" + std::string(kUnique) +
                                std::string(suffix));
}

template <typename Matches>
std::vector<std::filesystem::path> beside(const std::filesystem::path& target, Matches matches) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folderOf(target), error)) {
    if (matches(entry.path())) found.push_back(entry.path());
  }
  return found;
}

// The file, open and locked, when it is a regular file no running save holds; closed otherwise.
native::File takeIfAbandoned(const std::filesystem::path& file, native::LockKind how,
                             native::FileInfo& info) {
  native::File open;
  if (open.open(file, {native::Access::Read, false, false}) || open.info(info) ||
      info.kind != native::FileInfo::Kind::Regular || open.tryLock(how)) {
    return {};
  }
  return open;
}

}  // namespace

std::filesystem::path resolvedTarget(const std::filesystem::path& target) {
  std::filesystem::path resolved = target;
  std::error_code error;
  // Link by link, so that a link to a missing file leads to where that file would be.
  for (int hops = 0; hops < 40 && std::filesystem::is_symlink(resolved, error); ++hops) {
    const std::filesystem::path to = std::filesystem::read_symlink(resolved, error);
    if (error) break;
    resolved = to.is_absolute() ? to : resolved.parent_path() / to;
  }
  std::filesystem::path absolute = std::filesystem::absolute(resolved, error);
  return error ? resolved : absolute;
}

std::filesystem::path folderOf(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  return folder.empty() ? "." : folder;
}

bool isUniqueName(const std::filesystem::path& file, const std::filesystem::path& pattern) {
  const auto name = file.filename().native();
  const auto shape = pattern.filename().native();
  const std::size_t at = shape.rfind(decltype(shape)(kUnique.begin(), kUnique.end()));
  if (at == decltype(shape)::npos || name.size() != shape.size() ||
      name.compare(0, at, shape, 0, at) != 0 ||
      name.compare(at + kUnique.size(), decltype(name)::npos, shape, at + kUnique.size()) != 0) {
    return false;
  }
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at),
                     name.begin() + static_cast<std::ptrdiff_t>(at + kUnique.size()), [](auto c) {
                       return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                              (c >= 'A' && c <= 'Z');
                     });
}

std::filesystem::path uniqueName(const std::filesystem::path& pattern) {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
  auto name = pattern.native();
  const std::size_t at = name.rfind(decltype(name)(kUnique.begin(), kUnique.end()));
  for (std::size_t i = 0; at != decltype(name)::npos && i < kUnique.size(); ++i)
    name[at + i] = static_cast<decltype(name)::value_type>(kLetters[letter(random)]);
  return name;
}

std::error_code createTemporary(const std::filesystem::path& target,
                                native::File::Permissions permissions, native::File& file,
                                std::filesystem::path& made) {
  const std::filesystem::path pattern =
      folderOf(target) / (std::string(kStart) + nameKey(target) + "-" + std::string(kUnique) +
                          std::string(kTemporary));
  std::error_code reason;
  for (int attempt = 0; attempt < 100; ++attempt) {
    made = uniqueName(pattern);
    reason = file.createNew(made, permissions);
    if (!native::isTaken(reason)) break;
  }
  if (reason) return reason;
  // Where the file system has no locks this fails, and such a file is never taken for abandoned.
  file.tryLock(native::LockKind::Exclusive);
  return {};
}

std::filesystem::path recoveryName(const std::filesystem::path& temporary,
                                   const native::FileInfo& library) {
  const std::string name = temporary.filename().string();  // letters, digits and punctuation
  const std::size_t unique = name.size() - kTemporary.size() - kUnique.size();
  return folderOf(temporary) / (std::string(kStart) + identityKey(library) + "-" +
                                name.substr(unique, kUnique.size()) + std::string(kRecovery));
}

std::vector<std::filesystem::path> leftRecoveryCopies(const std::filesystem::path& target,
                                                      const native::FileInfo* library) {
  const std::string byName = nameKey(target);
  const std::string byIdentity = library ? identityKey(*library) : std::string();
  std::vector<std::filesystem::path> copies;
  for (const std::filesystem::path& copy : beside(target, [&](const std::filesystem::path& file) {
         return (library && hasName(file, byIdentity, kRecovery)) ||
                hasName(file, byName, kRecovery);
       })) {
    native::FileInfo info;
    if (takeIfAbandoned(copy, native::LockKind::Shared, info).isOpen() && info.size > 0) {
      copies.push_back(copy);
    }
  }
  return copies;
}

void removeLeftovers(const std::filesystem::path& target, const native::FileInfo& library) {
  const std::string byName = nameKey(target);
  const std::string byIdentity = identityKey(library);
  for (const std::filesystem::path& file : beside(target, [&](const std::filesystem::path& file) {
         return hasName(file, byName, kTemporary) || hasName(file, byIdentity, kRecovery);
       })) {
    native::FileInfo info;
    // Removed while held, so that no other save takes it up meanwhile.
    const native::File held = takeIfAbandoned(file, native::LockKind::Exclusive, info);
    const bool spent = hasName(file, byIdentity, kRecovery) && info.size == 0;
    if (held.isOpen() && (hasName(file, byName, kTemporary) || spent)) faults::remove(file);
  }
}

}  // namespace toolkit::save_files
