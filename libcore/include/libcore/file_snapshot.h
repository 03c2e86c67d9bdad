#pragma once
// What a file on disk was at one moment, to tell later whether another program (partshelf1, the
// command-line tool, a second partshelf, a colleague on a shared drive) has written it since.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "toolkit/file_system.h"

namespace libcore {

class FileSnapshot {
 public:
  // No file seen: nothing to compare with.
  FileSnapshot() = default;

  // The file at path as it is now: which file it is (device and inode), its size and its times of
  // last change of content and of status (which no program can set back). Empty when there is no
  // regular file there.
  static FileSnapshot of(const std::filesystem::path& path);

  bool empty() const { return !stamp_; }
  // What was seen of the file, to be kept beyond this run (a recovery copy of unsaved changes);
  // nothing when empty. A snapshot made of a stamp alone counts any later change of the stamp as
  // a change of the file.
  const std::optional<toolkit::FileStamp>& stamp() const { return stamp_; }
  static FileSnapshot ofStamp(const toolkit::FileStamp& stamp);
  // Remembers a hash of the content read from the file, so that a file whose time or identity
  // changed but whose content did not (a copy put back, a touch) does not count as changed.
  void setContent(std::string_view bytes);

  // True when the file at path is no longer what this snapshot saw: another file stands there, or
  // its size or time changed, and (when the content was remembered) so did the content. A file
  // that is gone has nothing to lose and does not count; an empty snapshot never changes.
  bool changedAt(const std::filesystem::path& path) const;

 private:
  static std::uint64_t hashOf(std::string_view bytes);

  std::optional<toolkit::FileStamp> stamp_;
  std::optional<std::uint64_t> contentHash_;
};

}  // namespace libcore
