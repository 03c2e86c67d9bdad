/*
 * Checks a library the way partshelf1's line rules read it: readPartBlocks yields each block with
 * its line and whether an end line closed it, and the findings come from those blocks. When no
 * block is found, the raw bytes are read a second time to tell apart an LF-only file, a file that
 * is no library, and a library that simply holds no part.
 */
#include "classic_check.h"

#include <optional>
#include <string>
#include <unordered_map>

#include "classic/library_file.h"
#include "output.h"
#include "toolkit/codepage.h"
#include "toolkit/library_format.h"
#include "toolkit/text.h"

namespace cli {
namespace {

std::string inQuotes(std::u16string_view text) {
  return "\"" + shownText(text) + "\"";
}

// A file that holds line ends but no CR: partshelf1 sees a single line.
bool endsLinesInLfOnly(std::string_view bytes) {
  // "a\nb" gives true; "a\r\nb" and a file without any LF give false.
  return bytes.find('\n') != std::string_view::npos && bytes.find('\r') == std::string_view::npos;
}

// Whether a line of the file is a library's header, partshelf1's or partshelf's.
bool holdsLibraryHeader(std::string_view bytes) {
  using namespace toolkit::library_format;
  const std::u16string text = toolkit::decodeCp932(bytes);
  ClassicLines<char16_t> lines(text);
  while (const auto line = lines.next()) {
    // The classic header must fill the whole line, while the newer header only needs to start it.
    if (line->text == kClassicHeader || line->text.starts_with(kHeader)) return true;
  }
  return false;
}

// Why a file without a part is no library, or nothing when it may be an empty one.
std::optional<std::string> whyNoLibrary(std::string_view bytes) {
  // An empty file, or one with a header line, may be an empty library and gets no finding.
  if (bytes.empty() || holdsLibraryHeader(bytes)) return std::nullopt;
  const std::string_view start = bytes.substr(0, 2);
  // Exactly one NUL among the first two bytes, as in "A\0" or "\0A", is how UTF-16 text without a
  // byte order mark begins; this runs before the general NUL test so such files get the more
  // specific message.
  if (start == "\xFF\xFE" || start == "\xFE\xFF" ||
      (bytes.size() >= 2 && (bytes[0] == '\0') != (bytes[1] == '\0'))) {
    return "no library found: the file is UTF-16 text, and libraries are code page 932";
  }
  if (bytes.find('\0') != std::string_view::npos) {
    return "no library found: the file holds NUL bytes, so it is no text file";
  }
  return "no library found: no line starts with GROUP:, and no [Library] header";
}

}  // namespace

ClassicCheck checkClassicLibrary(const std::filesystem::path& library) {
  const classic::PartBlockList read = classic::readPartBlocks(library);
  if (read.error != toolkit::FileError::None) return {{}, read.error};
  ClassicCheck check;
  if (read.blocks.empty()) {
    const toolkit::ReadResult file = toolkit::readWholeFile(library);
    if (file.error != toolkit::FileError::None) return {{}, file.error};
    // An LF-only file is tested first, so it gets a warning, not the not-a-library error.
    if (endsLinesInLfOnly(file.bytes)) {
      check.findings.push_back(
          {1,
           Severity::Warning,
           "no-part",
           "no part found: partshelf1 ends lines at CR or CR LF, and this file's lines end in "
           "LF only",
           {}});
    } else if (const std::optional<std::string> why = whyNoLibrary(file.bytes)) {
      check.findings.push_back({1, Severity::Error, "not-a-library", *why, {}});
    }
    return check;
  }
  std::unordered_map<std::u16string, int> firstLines;
  for (const classic::PartBlock& block : read.blocks) {
    // try_emplace keeps the first line seen, so a third use of a name also points back to the
    // first.
    const auto [first, added] = firstLines.try_emplace(block.name, block.line);
    if (!added) {
      check.findings.push_back({block.line, Severity::Warning, "duplicate-name",
                                "part name " + inQuotes(block.name) +
                                    " is used twice (first on line " +
                                    std::to_string(first->second) +
                                    "); partshelf1 opens only the first and removes both",
                                block.name});
    }
    // A block can get both a duplicate-name and a missing-endgr finding, in that order.
    if (!block.ended) {
      check.findings.push_back(
          {block.line, Severity::Error, "missing-endgr",
           "part " + inQuotes(block.name) +
               " has no ENDGR: line before the next part or the end of the file; partshelf1 "
               "cannot read it as it stands",
           block.name});
    }
  }
  return check;
}

}  // namespace cli
