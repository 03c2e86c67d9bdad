#include "libcore/file_snapshot.h"

#include <functional>

#include "toolkit/file_system.h"

namespace libcore {

FileSnapshot FileSnapshot::of(const std::filesystem::path& path) {
  FileSnapshot snapshot;
  snapshot.stamp_ = toolkit::fileStamp(path);
  return snapshot;
}

FileSnapshot FileSnapshot::ofStamp(const toolkit::FileStamp& stamp) {
  FileSnapshot snapshot;
  snapshot.stamp_ = stamp;
  return snapshot;
}

void FileSnapshot::setContent(std::string_view bytes) {
  contentHash_ = hashOf(bytes);
}

bool FileSnapshot::changedAt(const std::filesystem::path& path) const {
  if (!stamp_) return false;
  const std::optional<toolkit::FileStamp> now = toolkit::fileStamp(path);
  if (!now || *now == *stamp_) return false;
  if (!contentHash_) return true;
  // Only reached when something about the file changed: then the content decides.
  const toolkit::ReadResult contents = toolkit::readWholeFile(path);
  return contents.error != toolkit::FileError::None || hashOf(contents.bytes) != *contentHash_;
}

std::uint64_t FileSnapshot::hashOf(std::string_view bytes) {
  // Compared only within one run of the program, so the standard library's hash will do.
  return std::hash<std::string_view>{}(bytes);
}

}  // namespace libcore
