#include "save_files.h"

#include <cstdint>
#include <system_error>

#include "toolkit/text.h"

namespace toolkit::save_files {
namespace {

// ".partshelf-" + a hash of the target's name + "-" + six unique characters + the kind's suffix:
// no user names a file like that, and at 38 bytes at most it fits wherever a library's name does.
constexpr std::string_view kStart = ".partshelf-";
constexpr std::size_t kUniqueLength = 6;

std::string_view suffixOf(Kind kind) {
  return kind == Kind::Temporary ? ".tmp" : ".recovery";
}

// FNV-1a over the bytes of the name, as 16 hexadecimal digits: the same in every program and on
// every run, so any of them finds what another left beside the same library.
std::string nameHash(const std::filesystem::path& target) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : toSystemUtf8(textFromPath(target.filename()))) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3u;
  }
  std::string hex(16, '0');
  for (int i = 15; i >= 0; --i, hash >>= 4)
    hex[static_cast<std::size_t>(i)] = "0123456789abcdef"[hash & 0xF];
  return hex;
}

std::string prefixOf(const std::filesystem::path& target) {
  return std::string(kStart) + nameHash(target) + "-";
}

bool isLetterOrDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::filesystem::path resolvedTarget(const std::filesystem::path& target) {
  std::error_code error;
  std::filesystem::path resolved = target;
  if (std::filesystem::is_symlink(target, error)) {
    std::filesystem::path canonical = std::filesystem::canonical(target, error);
    if (!error) resolved = std::move(canonical);
  }
  std::filesystem::path absolute = std::filesystem::absolute(resolved, error);
  return error ? resolved : absolute;
}

std::filesystem::path folderOf(const std::filesystem::path& target) {
  std::filesystem::path folder = target.parent_path();
  return folder.empty() ? "." : folder;
}

std::filesystem::path pattern(const std::filesystem::path& target, Kind kind) {
  return folderOf(target) /
         (prefixOf(target) + std::string(kUniqueLength, 'X') + std::string(suffixOf(kind)));
}

std::size_t suffixLength(Kind kind) {
  return suffixOf(kind).size();
}

std::filesystem::path recoveryName(const std::filesystem::path& temporary) {
  std::filesystem::path recovery = temporary;
  return recovery.replace_extension(suffixOf(Kind::Recovery));
}

bool isNameOf(const std::filesystem::path& file, const std::filesystem::path& target, Kind kind) {
  const std::string name = toSystemUtf8(textFromPath(file.filename()));
  const std::string_view fileName = name;
  const std::string prefix = prefixOf(target);
  const std::string_view suffix = suffixOf(kind);
  if (fileName.size() != prefix.size() + kUniqueLength + suffix.size() ||
      !fileName.starts_with(prefix) || !fileName.ends_with(suffix)) {
    return false;
  }
  for (const char c : fileName.substr(prefix.size(), kUniqueLength)) {
    if (!isLetterOrDigit(c)) return false;
  }
  return true;
}

std::error_code create(const std::filesystem::path& target, Kind kind, native::File& file,
                       std::filesystem::path& made) {
  if (const std::error_code reason =
          file.createUnique(pattern(target, kind), suffixLength(kind), made)) {
    return reason;
  }
  // Where the file system has no locks this fails, and such a file is never taken for abandoned.
  file.tryLock(native::LockKind::Exclusive);
  return {};
}

std::vector<std::filesystem::path> find(const std::filesystem::path& target, Kind kind) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folderOf(target), error)) {
    if (isNameOf(entry.path(), target, kind)) found.push_back(entry.path());
  }
  return found;
}

namespace {

// The file, open and locked, when it is a regular file no running save holds; nothing otherwise.
native::File takeOverAbandoned(const std::filesystem::path& file, native::LockKind how) {
  native::File open;
  native::FileInfo info;
  if (open.open(file, {native::Access::Read, false, false}) || open.info(info) ||
      info.kind != native::FileInfo::Kind::Regular || open.tryLock(how)) {
    return {};
  }
  return open;
}

}  // namespace

bool isAbandoned(const std::filesystem::path& file) {
  return takeOverAbandoned(file, native::LockKind::Shared).isOpen();
}

void removeAbandonedTemporaries(const std::filesystem::path& target) {
  for (const std::filesystem::path& temporary : find(target, Kind::Temporary)) {
    // Removed while held, so that no other save takes it up meanwhile.
    const native::File held = takeOverAbandoned(temporary, native::LockKind::Exclusive);
    if (held.isOpen()) native::removeFile(temporary);
  }
}

}  // namespace toolkit::save_files
