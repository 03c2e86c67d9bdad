#include "input_file.h"

#include <array>
#include <cstdio>

#include "output.h"
#include "toolkit/text.h"

namespace cli {

InputFile::InputFile(std::string argument) : argument_(std::move(argument)) {
  if (!isStandardInput()) path_ = toolkit::pathFromText(pathText(argument_));
}

std::string InputFile::shown() const {
  return isStandardInput() ? "(standard input)" : shownPath(argument_);
}

toolkit::FileStatus InputFile::open() {
  if (!isStandardInput()) {
    if (const toolkit::FileStatus status = toolkit::regularFileAt(path_);
        status != toolkit::FileError::None) {
      return status;
    }
    noteInterruptedSaves(argument_, path_);
    return {};
  }
  if (!path_.empty()) return {};
  const std::optional<std::string> bytes = readStandardInput();
  if (!bytes) return toolkit::FileError::ReadFailed;
  if (const toolkit::FileStatus copied = copy_.create(*bytes); copied != toolkit::FileError::None) {
    return {toolkit::FileError::ReadFailed, copied.reason};
  }
  path_ = copy_.path();
  return {};
}

std::optional<std::string> readStandardInput() {
  std::string bytes;
  std::array<char, 65536> chunk;
  while (const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), stdin)) {
    bytes.append(chunk.data(), n);
  }
  if (std::ferror(stdin)) return std::nullopt;
  return bytes;
}

void noteInterruptedSaves(std::string_view argument, const std::filesystem::path& library) {
  for (const std::filesystem::path& copy : toolkit::recoveryCopiesOf(library)) {
    printErr("partshelf-cli: " + shownPath(argument) +
             ": a save of it was interrupted; its content from before that save is in " +
             toolkit::toUtf8(toolkit::textFromPath(copy)) + "\n");
  }
}

}  // namespace cli
