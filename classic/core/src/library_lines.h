#pragma once
// The classic program's line rules. A library is read as byte lines: a line ends at CR or CR LF,
// a lone LF belongs to the line, and a last line without a line end is still a line. CR and LF
// never occur inside a code page 932 character, so lines are split on bytes and only the part
// names that are needed get decoded.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace classic {

class LineReader {
 public:
  explicit LineReader(std::string_view bytes) : bytes_(bytes) {}

  // The next line without its line end; nothing at the end of the bytes.
  std::optional<std::string_view> next();

 private:
  std::string_view bytes_;
  std::size_t position_ = 0;
};

// Header and end lines are told by their first six characters in any ASCII letter case.
bool isHeaderLine(std::string_view line);
bool isEndLine(std::string_view line);

// The part name of a header line: everything after its first six characters, verbatim.
std::string_view partNameBytes(std::string_view headerLine);
std::u16string partNameOf(std::string_view headerLine);

// True when the last line of a file ending in `bytes` has no line end, so that text appended
// to the file would continue that line.
bool endsInsideLine(std::string_view bytes);

}  // namespace classic
