#include "library_lines.h"

#include "toolkit/codepage.h"

namespace classic {
namespace {

constexpr std::size_t kPrefixLength = 6;

bool hasPrefixIgnoringCase(std::string_view line, std::string_view upperPrefix) {
  if (line.size() < upperPrefix.size()) return false;
  for (std::size_t i = 0; i < upperPrefix.size(); ++i) {
    char c = line[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != upperPrefix[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string_view> LineReader::next() {
  if (position_ >= bytes_.size()) return std::nullopt;
  const std::size_t end = bytes_.find('\r', position_);
  if (end == std::string_view::npos) {
    const std::string_view line = bytes_.substr(position_);
    position_ = bytes_.size();
    return line;
  }
  const std::string_view line = bytes_.substr(position_, end - position_);
  position_ = end + 1;
  if (position_ < bytes_.size() && bytes_[position_] == '\n') ++position_;
  return line;
}

// ASCII bytes are single-byte characters of the code page and no multi-byte character decodes to
// ASCII, so six matching bytes are exactly six matching characters.
bool isHeaderLine(std::string_view line) {
  return hasPrefixIgnoringCase(line, "GROUP:");
}

bool isEndLine(std::string_view line) {
  return hasPrefixIgnoringCase(line, "ENDGR:");
}

std::string_view partNameBytes(std::string_view headerLine) {
  return headerLine.substr(kPrefixLength);
}

std::u16string partNameOf(std::string_view headerLine) {
  return toolkit::decodeCp932(partNameBytes(headerLine));
}

bool endsInsideLine(std::string_view bytes) {
  return !bytes.empty() && !bytes.ends_with('\r') && !bytes.ends_with("\r\n");
}

}  // namespace classic
