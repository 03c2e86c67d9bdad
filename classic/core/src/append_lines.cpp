#include "append_lines.h"

#include <fstream>
#include <string>

#include "library_lines.h"

namespace classic {
namespace {

struct Tail {
  toolkit::FileStatus error;
  std::string bytes;  // the last two bytes at most
};

// Only the end of the file decides whether its last line is open, so only that much is read.
Tail readTail(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return {toolkit::FileError::OpenFailed, {}};
  const std::streamoff size = in.tellg();
  const std::streamoff length = size < 2 ? size : 2;
  Tail tail;
  tail.bytes.resize(static_cast<std::size_t>(length));
  if (!in.seekg(size - length) || !in.read(tail.bytes.data(), length)) {
    return {toolkit::FileError::ReadFailed, {}};
  }
  return tail;
}

// Appends lines to a library whose content ends in `end`; its lock is held.
toolkit::FileStatus appendAfter(const std::filesystem::path& library, std::string_view end,
                                std::string_view lines) {
  if (!endsInsideLine(end)) return toolkit::appendToFile(library, lines);
  std::string mended;
  mended.reserve(lines.size() + 2);
  mended += "\r\n";
  mended += lines;
  return toolkit::appendToFile(library, mended);
}

}  // namespace

toolkit::FileStatus appendLines(const std::filesystem::path& library, std::string_view lines) {
  toolkit::FileLock lock;
  if (const toolkit::FileStatus locked = lock.acquire(library, toolkit::FileLock::Missing::Created);
      locked != toolkit::FileError::None) {
    return locked;
  }
  if (lines.empty()) return toolkit::appendToFile(library, lines);
  const Tail tail = readTail(library);
  if (tail.error != toolkit::FileError::None) return tail.error;
  return appendAfter(library, tail.bytes, lines);
}

toolkit::FileStatus appendLines(const std::filesystem::path& library,
                                const LinesToAppend& linesFor) {
  toolkit::FileLock lock;
  if (const toolkit::FileStatus locked = lock.acquire(library); locked != toolkit::FileError::None)
    return locked;
  const toolkit::ReadResult file = toolkit::readWholeFile(library);
  if (file.error != toolkit::FileError::None) return file.error;
  const std::string lines = linesFor(file.bytes);
  if (lines.empty()) return {};
  return appendAfter(library, file.bytes, lines);
}

}  // namespace classic
