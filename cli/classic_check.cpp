#include "classic_check.h"

#include <unordered_map>

#include "classic/library_file.h"
#include "toolkit/text.h"

namespace cli {
namespace {

std::string inQuotes(std::u16string_view text) {
  return "\"" + toolkit::toUtf8(text) + "\"";
}

// A file that holds line ends but no CR: partshelf1 sees a single line.
bool endsLinesInLfOnly(std::string_view bytes) {
  return bytes.find('\n') != std::string_view::npos && bytes.find('\r') == std::string_view::npos;
}

}  // namespace

ClassicCheck checkClassicLibrary(const std::filesystem::path& library) {
  const classic::PartBlockList read = classic::readPartBlocks(library);
  if (read.error != toolkit::FileError::None) return {{}, read.error};
  ClassicCheck check;
  if (read.blocks.empty()) {
    const toolkit::ReadResult file = toolkit::readWholeFile(library);
    if (file.error != toolkit::FileError::None) return {{}, file.error};
    if (endsLinesInLfOnly(file.bytes)) {
      check.findings.push_back(
          {1,
           Severity::Warning,
           "no-part",
           "no part found: partshelf1 ends lines at CR or CR LF, and this file's lines end in "
           "LF only",
           {}});
    }
    return check;
  }
  std::unordered_map<std::u16string, int> firstLines;
  for (const classic::PartBlock& block : read.blocks) {
    const auto [first, added] = firstLines.try_emplace(block.name, block.line);
    if (!added) {
      check.findings.push_back({block.line, Severity::Warning, "duplicate-name",
                                "part name " + inQuotes(block.name) +
                                    " is used twice (first on line " +
                                    std::to_string(first->second) +
                                    "); partshelf1 opens only the first and removes both",
                                block.name});
    }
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
