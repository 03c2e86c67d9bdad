#include "append_lines.h"

#include "library_lines.h"

namespace classic {
namespace {

// When the library's last line has no line end, the appended lines start on a new line.
std::string_view lineEndBefore(std::string_view content) {
  return endsInsideLine(content) ? "\r\n" : "";
}

}  // namespace

toolkit::FileStatus appendLines(const std::filesystem::path& library, std::string_view lines) {
  return toolkit::appendToFile(library, lines, lineEndBefore);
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
  // The append joins this thread's lock, so nothing changes the file between the two.
  return toolkit::appendToFile(library, lines, lineEndBefore);
}

}  // namespace classic
