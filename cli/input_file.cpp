#include "input_file.h"

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "output.h"
#include "toolkit/text.h"

namespace cli {

InputFile::InputFile(std::string argument, Pipes pipes)
    : argument_(std::move(argument)), pipes_(pipes) {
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

namespace {

std::string readToEnd(std::FILE* stream) {
  std::string bytes;
  std::array<char, 65536> chunk;
  while (const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), stream)) {
    bytes.append(chunk.data(), n);
  }
  return bytes;
}

}  // namespace

toolkit::FileError InputFile::open() {
  if (temporary_) return toolkit::FileError::None;
  std::string bytes;
  if (!isStandardInput()) {
    std::error_code error;
    const auto status = std::filesystem::status(path_, error);
    if (!std::filesystem::exists(status)) return toolkit::FileError::NotFound;
    if (std::filesystem::is_regular_file(status)) return toolkit::FileError::None;
    if (!std::filesystem::is_fifo(status) || pipes_ == Pipes::Refused) {
      return toolkit::FileError::NotAFile;
    }
    std::FILE* pipe = std::fopen(path_.string().c_str(), "rb");
    if (!pipe) return toolkit::FileError::OpenFailed;
    bytes = readToEnd(pipe);
    const bool failed = std::ferror(pipe);
    std::fclose(pipe);
    if (failed) return toolkit::FileError::ReadFailed;
  } else {
    bytes = readStandardInput();
    if (std::ferror(stdin)) return toolkit::FileError::ReadFailed;
  }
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

std::string readStandardInput() {
  return readToEnd(stdin);
}

}  // namespace cli
