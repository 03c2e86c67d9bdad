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

}  // namespace classic
