// Removing a part from any library keeps every line outside the removed blocks, in order, each
// ended by CR LF (or leaves the library as it was when no block of the name is there), and leaves
// no file beside the library. The input's first line (up to LF) is the part name; the rest is the
// library.
#include <cctype>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "classic/library_file.h"
#include "fuzz_support.h"
#include "toolkit/codepage.h"
#include "toolkit/file_system.h"

namespace {

// The library's lines: a line ends at CR or CR LF; a lone LF belongs to the line.
std::vector<std::string_view> linesOf(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\r');
    lines.push_back(bytes.substr(0, end));
    if (end == std::string_view::npos) break;
    const std::size_t next = bytes.substr(end).starts_with("\r\n") ? end + 2 : end + 1;
    bytes.remove_prefix(next);
  }
  return lines;
}

bool startsWithInAnyCase(std::string_view line, std::string_view upper) {
  if (line.size() < upper.size()) return false;
  for (std::size_t i = 0; i < upper.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(line[i])) != upper[i]) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::bytesOf(data, size);
  const std::size_t split = input.find('\n');
  if (split == std::string_view::npos) return 0;
  const std::string_view nameBytes = input.substr(0, split);
  const std::string_view before = input.substr(split + 1);

  // A removed block runs from a header line ("GROUP:" in any letter case) that carries the name
  // (as the code page reads it) to its end line, or up to (not including) the next header line,
  // or to the end of the file. Without such a block the library is not rewritten.
  const std::u16string name = toolkit::decodeCp932(nameBytes);
  std::string expected;
  bool removing = false;
  bool removedAny = false;
  for (const std::string_view line : linesOf(before)) {
    const bool header = startsWithInAnyCase(line, "GROUP:");
    if (header) removing = toolkit::decodeCp932(line.substr(6)) == name;
    removedAny = removedAny || removing;
    if (!removing) {
      expected.append(line).append("\r\n");
    } else if (!header && startsWithInAnyCase(line, "ENDGR:")) {
      removing = false;
    }
  }

  const std::filesystem::path library = fuzz::scratchFolder() / "library.lib";
  fuzz::writeFile(library, before);
  const classic::PartRemoval removal = classic::removePart(library, name);
  fuzz::check(removal.outcome == (removedAny ? classic::PartRemoval::Outcome::Removed
                                             : classic::PartRemoval::Outcome::NotFound),
              "removing from a writable library succeeds or finds no such part");
  fuzz::check(
      toolkit::readWholeFile(library).bytes == (removedAny ? expected : std::string(before)),
      "every line outside the removed blocks stays, in order");
  fuzz::check(std::distance(std::filesystem::directory_iterator(fuzz::scratchFolder()), {}) == 1,
              "nothing is left beside the library");
  return 0;
}
