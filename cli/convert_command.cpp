// partshelf-cli convert: any library, partshelf1's included, rewritten for partshelf.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "classic/library_file.h"
#include "command.h"
#include "libcore/library_writer.h"
#include "output.h"
#include "preview/part_preview.h"
#include "toolkit/drawing_buffer.h"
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

OUT is written only when partshelf will read every part of it, which 'check'
then confirms; otherwise nothing is written and the message names the part:

- a part whose data holds "ENDGR:" inside a line (partshelf would end the
  part there);
- a name used twice (partshelf stops reading at the second), counting a part
  without a name as partshelf names it, "名称未設定1" and so on;
- a drawing line partshelf cannot read (a value that is not a number or is
  out of range, too many lands, lines and flashes);
- an IN that is not empty but holds no part, such as a file whose lines end
  in LF only, which these line rules take as one line.

IN and OUT may be the same file (with --force): it is replaced only by a
complete result, and its lines outside parts are left out as above.

  --force   replace OUT when it exists

Exit status: 0 when OUT was written; 1 when OUT exists (without --force), a
part cannot be kept or OUT cannot be written; 2 for a usage error or an IN
that cannot be opened.
)",
                               kOptions, 2};

// Why partshelf would not read every one of the parts, or nothing. The names are those partshelf
// gives: a part without a name is called "名称未設定" + a running number.
std::optional<std::string> whyIncomplete(const std::vector<classic::PartBlock>& blocks) {
  constexpr std::string_view kNothingWritten =
      "; partshelf would stop reading there; nothing written";
  std::unordered_map<std::u16string, int> firstLines;
  toolkit::DrawingBuffer buffer;
  int unnamed = 0;
  for (const classic::PartBlock& block : blocks) {
    const std::string at = "line " + std::to_string(block.line) + ": ";
    // partshelf ends a part's data at the first "ENDGR:", wherever it stands.
    if (block.data.find(u"ENDGR:") != std::u16string::npos) {
      return at + "the data of part \"" + toolkit::toUtf8(block.name) +
             "\" holds \"ENDGR:\", which partshelf would take as its end; nothing written";
    }
    const std::u16string name =
        block.name.empty() ? u"名称未設定" + toolkit::decimal(++unnamed) : block.name;
    const auto [first, added] = firstLines.try_emplace(name, block.line);
    if (!added) {
      return at + "part name \"" + toolkit::toUtf8(name) + "\" is used twice (first on line " +
             std::to_string(first->second) + ")" + std::string(kNothingWritten);
    }
    if (const libcore::RenderError error = preview::drawPartPreview(block.data, 1, buffer);
        error != libcore::RenderError::None) {
      return at + "part \"" + toolkit::toUtf8(name) + "\": " + std::string(describe(error)) +
             std::string(kNothingWritten);
    }
  }
  return std::nullopt;
}

}  // namespace

int runConvert(std::span<const std::string> args) {
  Arguments parsed;
  if (const auto done = parseCommand(kConvert, args, parsed)) return *done;
  const std::string& in = parsed.positionals[0];
  const std::string& out = parsed.positionals[1];

  const std::filesystem::path inPath = toolkit::pathFromText(pathText(in));
  const classic::PartBlockList read = classic::readPartBlocks(inPath);
  if (read.error != toolkit::FileError::None) {
    return failWith(kExitUsage, shownPath(in), describe(read.error));
  }
  std::error_code error;
  if (!parsed.has("--force") && std::filesystem::exists(std::filesystem::symlink_status(
                                    toolkit::pathFromText(pathText(out)), error))) {
    return failWith(kExitFailed, shownPath(out), "exists already (--force replaces it)");
  }

  std::error_code sizeError;
  if (read.blocks.empty() && std::filesystem::file_size(inPath, sizeError) > 0 && !sizeError) {
    return failWith(kExitFailed, shownPath(in),
                    "no part found: no line starts with GROUP: (lines end at CR or CR LF, so a "
                    "file with LF line ends only is one line); nothing written");
  }
  if (const auto why = whyIncomplete(read.blocks))
    return failWith(kExitFailed, shownPath(in), *why);
  std::vector<libcore::LibraryPart> parts;
  parts.reserve(read.blocks.size());
  for (const classic::PartBlock& block : read.blocks)
    parts.push_back({block.name, block.data});
  switch (libcore::writeLibraryFile(parts, pathText(out))) {
    case libcore::WriteOutcome::Written:
      return kExitOk;
    case libcore::WriteOutcome::TooManyParts:
      return failWith(kExitFailed, shownPath(out),
                      std::to_string(parts.size()) +
                          " parts, but a library holds at most 32,766; nothing written");
    case libcore::WriteOutcome::ChangedOnDisk:  // not asked for here
    case libcore::WriteOutcome::WriteFailed:
      break;
  }
  return failWith(kExitFailed, shownPath(out), describe(toolkit::FileError::WriteFailed));
}

}  // namespace cli
