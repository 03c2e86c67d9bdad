#include "toolkit/board_file.h"

#include <string>
#include <string_view>

#include "toolkit/codepage.h"
#include "toolkit/file_system.h"
#include "toolkit/library_format.h"
#include "toolkit/text.h"

namespace toolkit::library_format {
namespace {

bool hasBoardContent(const std::filesystem::path& file) {
  const ReadResult read = readWholeFile(file);
  if (read.error != FileError::None) return false;
  // The marker is plain ASCII: a file without its bytes cannot hold it, and the rest of the
  // file need not be decoded for the libraries that make up nearly every file opened.
  const std::string ascii(kBoardHeader.begin(), kBoardHeader.end());
  if (read.bytes.find(ascii) == std::string::npos) return false;
  return findStart(decodeCp932(read.bytes)).kind == Start::Kind::Board;
}

}  // namespace

bool hasBoardName(const std::filesystem::path& file) {
  const std::u16string extension = textFromPath(file.extension());
  constexpr std::u16string_view kLower = u".pcb";
  if (extension.size() != kLower.size()) return false;
  for (std::size_t i = 0; i < kLower.size(); ++i) {
    char16_t c = extension[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != kLower[i]) return false;
  }
  return true;
}

bool isBoardFile(const std::filesystem::path& file) {
  return hasBoardName(file) || hasBoardContent(file);
}

}  // namespace toolkit::library_format
