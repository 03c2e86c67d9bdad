#include "libcore/file_snapshot.h"

#include <sys/stat.h>

#include <functional>

#include "toolkit/file_system.h"

namespace libcore {

FileSnapshot FileSnapshot::of(const std::filesystem::path& path) {
  FileSnapshot snapshot;
  snapshot.stat_ = statOf(path);
  return snapshot;
}

void FileSnapshot::setContent(std::string_view bytes) {
  contentHash_ = hashOf(bytes);
}

bool FileSnapshot::changedAt(const std::filesystem::path& path) const {
  if (!stat_) return false;
  const std::optional<Stat> now = statOf(path);
  if (!now || *now == *stat_) return false;
  if (!contentHash_) return true;
  // Only reached when something about the file changed: then the content decides.
  const toolkit::ReadResult contents = toolkit::readWholeFile(path);
  return contents.error != toolkit::FileError::None || hashOf(contents.bytes) != *contentHash_;
}

std::optional<FileSnapshot::Stat> FileSnapshot::statOf(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return Stat{
      static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
      static_cast<std::uint64_t>(info.st_size),
      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

std::uint64_t FileSnapshot::hashOf(std::string_view bytes) {
  // Compared only within one run of the program, so the standard library's hash will do.
  return std::hash<std::string_view>{}(bytes);
}

}  // namespace libcore
