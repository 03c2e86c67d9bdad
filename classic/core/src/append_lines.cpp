#include "append_lines.h"

#include <fstream>
#include <string>
#include <system_error>

#include "library_lines.h"

namespace classic {
namespace {

struct Tail {
  toolkit::FileError error = toolkit::FileError::None;
  std::string bytes;  // the last two bytes at most
};

// Only the end of the file decides whether its last line is open, so only that much is read.
Tail readTail(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error))
    return {};  // created, or refused, by the append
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

}  // namespace

toolkit::FileError appendLines(const std::filesystem::path& library, std::string_view lines) {
  if (lines.empty()) return toolkit::appendToFile(library, lines);
  const Tail tail = readTail(library);
  if (tail.error != toolkit::FileError::None) return tail.error;
  if (!endsInsideLine(tail.bytes)) return toolkit::appendToFile(library, lines);
  std::string mended;
  mended.reserve(lines.size() + 2);
  mended += "\r\n";
  mended += lines;
  return toolkit::appendToFile(library, mended);
}

}  // namespace classic
