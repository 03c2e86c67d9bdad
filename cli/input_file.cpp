#include "input_file.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "output.h"
#include "toolkit/text.h"

namespace cli {

InputFile::InputFile(std::string argument) : argument_(std::move(argument)) {
  if (!isStandardInput()) path_ = toolkit::pathFromText(pathText(argument_));
}

InputFile::~InputFile() {
  if (!temporary_) return;
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

std::string InputFile::shown() const {
  return isStandardInput() ? "(standard input)" : shownPath(argument_);
}

toolkit::FileError InputFile::open() {
  if (temporary_) return toolkit::FileError::None;
  std::string bytes;
  if (!isStandardInput()) {
    std::error_code error;
    const auto status = std::filesystem::status(path_, error);
    if (!std::filesystem::exists(status)) return toolkit::FileError::NotFound;
    if (std::filesystem::is_regular_file(status)) return toolkit::FileError::None;
    if (!std::filesystem::is_fifo(status) && !std::filesystem::is_character_file(status)) {
      return toolkit::FileError::NotAFile;
    }
    std::ifstream stream(path_, std::ios::binary);
    if (!stream) return toolkit::FileError::OpenFailed;
    bytes.assign(std::istreambuf_iterator<char>(stream), {});
    if (stream.bad()) return toolkit::FileError::ReadFailed;
  } else {
    bytes = readStandardInput();
    if (std::ferror(stdin)) return toolkit::FileError::ReadFailed;
  }
  return keepCopy(bytes);
}

toolkit::FileError InputFile::keepCopy(const std::string& bytes) {
  const char* folder = std::getenv("TMPDIR");
  std::string pattern =
      (std::filesystem::path(folder && *folder ? folder : "/tmp") / "partshelf-cli-stdin-XXXXXX")
          .string();
  const int fd = ::mkstemp(pattern.data());  // private: mode 0600, a new name
  if (fd < 0) return toolkit::FileError::ReadFailed;
  path_ = pattern;
  temporary_ = true;
  const bool written = toolkit::writeAll(fd, bytes);
  if (::close(fd) != 0 || !written) return toolkit::FileError::ReadFailed;
  return toolkit::FileError::None;
}

const std::string& readStandardInput() {
  static const std::string bytes = [] {
    std::string read;
    std::array<char, 65536> chunk;
    while (const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), stdin)) {
      read.append(chunk.data(), n);
    }
    return read;
  }();
  return bytes;
}

}  // namespace cli
