/*
 * Resolves a command-line library argument to a path the library readers can open. open() leaves a
 * regular file where it is. Standard input, pipes and character devices are read to their end
 * instead, and their bytes go into a ScratchFile whose path then replaces path_. Standard input is
 * read through one cached buffer, so repeated "-" arguments get identical bytes.
 */
#include "input_file.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "output.h"
#include "toolkit/text.h"

namespace cli {

InputFile::InputFile(std::string argument) : argument_(std::move(argument)) {
  // For "-", path_ stays empty until open() copies standard input.
  if (!isStandardInput()) path_ = toolkit::pathFromText(pathText(argument_));
}

std::string InputFile::shown() const {
  return isStandardInput() ? "(standard input)" : shownPath(argument_);
}

toolkit::FileStatus InputFile::open() {
  // Once a copy exists, a later open() succeeds without reading the stream again.
  if (!copy_.path().empty()) return {};
  if (isStandardInput()) {
    const std::optional<std::string>& bytes = readStandardInput();
    if (!bytes) return toolkit::FileError::ReadFailed;
    return keepCopy(*bytes);
  }
  // A failed status call is not reported here: the status is then neither fifo nor character file,
  // so the path falls through to the regular-file check.
  std::error_code ignored;
  const auto status = std::filesystem::status(path_, ignored);
  if (std::filesystem::is_fifo(status) || std::filesystem::is_character_file(status)) {
    std::ifstream stream(path_, std::ios::binary);
    if (!stream) return toolkit::FileError::OpenFailed;
    const std::string bytes(std::istreambuf_iterator<char>(stream), {});
    // Only bad() marks a read error; reaching the end of the stream is the normal way out.
    if (stream.bad()) return toolkit::FileError::ReadFailed;
    return keepCopy(bytes);
  }
  if (const toolkit::FileStatus found = toolkit::regularFileAt(path_);
      found != toolkit::FileError::None) {
    return found;
  }
  noteInterruptedSaves(argument_, path_);
  return {};
}

toolkit::FileStatus InputFile::keepCopy(const std::string& bytes) {
  if (const toolkit::FileStatus copied = copy_.create(bytes); copied != toolkit::FileError::None) {
    // A failure to store the copy is reported as ReadFailed, keeping the scratch file's reason.
    return {toolkit::FileError::ReadFailed, copied.reason};
  }
  path_ = copy_.path();
  return {};
}

const std::optional<std::string>& readStandardInput() {
  // A function-local static runs its initializer once, so only the first call reads stdin.
  static const std::optional<std::string> bytes = []() -> std::optional<std::string> {
    std::string read;
    std::array<char, 65536> chunk;
    while (const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), stdin)) {
      read.append(chunk.data(), n);
    }
    // fread returns 0 both at the end and on an error; ferror tells the two apart.
    if (std::ferror(stdin)) return std::nullopt;
    return read;
  }();
  return bytes;
}

void noteInterruptedSaves(std::string_view argument, const std::filesystem::path& library) {
  for (const std::filesystem::path& copy : toolkit::recoveryCopiesOf(library)) {
    printErr("partshelf-cli: " + shownPath(argument) +
             ": a save of it was interrupted; its content from before that save is in " +
             shownText(toolkit::textFromPath(copy)) + "\n");
  }
}

}  // namespace cli
