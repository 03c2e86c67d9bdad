#include "classic/board_file.h"

#include <string>
#include <string_view>

#include "toolkit/codepage.h"
#include "toolkit/file_system.h"
#include "toolkit/library_format.h"
#include "toolkit/text.h"

namespace classic {
namespace {

namespace format = toolkit::library_format;

bool hasBoardName(const std::filesystem::path& file) {
  const std::u16string extension = toolkit::textFromPath(file.extension());
  constexpr std::u16string_view kLower = u".pcb";
  if (extension.size() != kLower.size()) return false;
  for (std::size_t i = 0; i < kLower.size(); ++i) {
    char16_t c = extension[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != kLower[i]) return false;
  }
  return true;
}

bool hasBoardContent(const std::filesystem::path& file) {
  const toolkit::ReadResult read = toolkit::readWholeFile(file);
  if (read.error != toolkit::FileError::None) return false;
  // The marker is plain ASCII: a file without its bytes cannot hold it, and the rest of the
  // file need not be decoded for the libraries that make up nearly every file opened.
  const std::string ascii(format::kBoardHeader.begin(), format::kBoardHeader.end());
  if (read.bytes.find(ascii) == std::string::npos) return false;
  const std::u16string text = toolkit::decodeCp932(read.bytes);
  return text.find(format::kBoardHeader) != std::u16string::npos &&
         text.find(std::u16string(format::kHeader) + std::u16string(format::kLineEnd)) ==
             std::u16string::npos;
}

}  // namespace

bool isBoardFile(const std::filesystem::path& file) {
  return hasBoardName(file) || hasBoardContent(file);
}

}  // namespace classic
