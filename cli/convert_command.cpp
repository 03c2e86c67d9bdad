// partshelf-cli convert: any library, partshelf1's included, rewritten for partshelf.
#include <string>
#include <vector>

#include "classic/library_file.h"
#include "command.h"
#include "libcore/library_writer.h"
#include "output.h"
#include "toolkit/text.h"

namespace cli {
namespace {

constexpr OptionSpec kOptions[] = {{"--force", false}};

constexpr CommandSpec kConvert{"convert", R"(Usage: partshelf-cli convert [--force] IN OUT

Reads IN with partshelf1's line rules (so its "[Library]" files and any other
text file work) and writes OUT in the version-2 format that partshelf reads,
keeping every part's name and data:

- a line starting with GROUP: (any letter case) begins a part, the rest of the
  line is its name; its data runs to the next line starting with ENDGR:, or
  to the next GROUP: line or the end of the file when none comes first;
- lines outside parts (comments, headers) are left out.

A part whose data holds "ENDGR:" inside a line cannot be written so that
partshelf reads it back unchanged: then nothing is written. OUT is replaced
only once it is complete. Run 'partshelf-cli check OUT' to see how partshelf
will read it.

  --force   replace OUT when it exists

Exit status: 0 when OUT was written; 1 when OUT exists (without --force), a
part cannot be kept or OUT cannot be written; 2 for a usage error or an IN
that cannot be opened.
)",
                               kOptions, 2};

}  // namespace

int runConvert(std::span<const std::string> args) {
  Arguments parsed;
  if (const auto done = parseCommand(kConvert, args, parsed)) return *done;
  const std::string& in = parsed.positionals[0];
  const std::string& out = parsed.positionals[1];

  const classic::PartBlockList read = classic::readPartBlocks(toolkit::pathFromText(pathText(in)));
  if (read.error != toolkit::FileError::None) {
    return failWith(kExitUsage, shownPath(in), describe(read.error));
  }
  std::error_code error;
  if (!parsed.has("--force") && std::filesystem::exists(std::filesystem::symlink_status(
                                    toolkit::pathFromText(pathText(out)), error))) {
    return failWith(kExitFailed, shownPath(out), "exists already (--force replaces it)");
  }

  std::vector<libcore::LibraryPart> parts;
  parts.reserve(read.blocks.size());
  for (const classic::PartBlock& block : read.blocks) {
    // partshelf ends a part's data at the first "ENDGR:", wherever it stands.
    if (block.data.find(u"ENDGR:") != std::u16string::npos) {
      return failWith(kExitFailed, shownPath(in),
                      "line " + std::to_string(block.line) + ": the data of part \"" +
                          toolkit::toUtf8(block.name) +
                          "\" holds \"ENDGR:\", which partshelf would take as its end; "
                          "nothing written");
    }
    parts.push_back({block.name, block.data});
  }
  switch (libcore::writeLibraryFile(parts, pathText(out))) {
    case libcore::WriteOutcome::Written:
      return kExitOk;
    case libcore::WriteOutcome::TooManyParts:
      return failWith(kExitFailed, shownPath(out),
                      std::to_string(parts.size()) +
                          " parts, but a library holds at most 32,766; nothing written");
    case libcore::WriteOutcome::WriteFailed:
      break;
  }
  return failWith(kExitFailed, shownPath(out), describe(toolkit::FileError::WriteFailed));
}

}  // namespace cli
