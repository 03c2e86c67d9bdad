#pragma once
// A private file for content that must be read by path (standard input, say). It has no name in
// any folder, or loses it at once, so it vanishes when it is closed or the process ends: no run,
// not even a killed one, leaves it behind.
#include <filesystem>
#include <memory>
#include <string_view>

#include "toolkit/file_system.h"

namespace toolkit {

namespace native {
class File;
}

class ScratchFile {
 public:
  ScratchFile();
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Makes the file, in the system's temporary folder, holding bytes.
  FileStatus create(std::string_view bytes);
  // The path by which this process reads it while this object lives.
  const std::filesystem::path& path() const { return path_; }

 private:
  std::unique_ptr<native::File> file_;
  std::filesystem::path path_;
};

}  // namespace toolkit
