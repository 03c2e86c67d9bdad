// partshelf-cli convert: any library, partshelf1's included, rewritten for partshelf.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "classic/library_file.h"
#include "command.h"
#include "input_file.h"
#include "libcore/library_writer.h"
#include "output.h"
#include "preview/part_preview.h"
#include "toolkit/drawing_buffer.h"
#include "toolkit/library_format.h"
#include "toolkit/text.h"

namespace cli {
namespace {

// The only option; it lifts the existence check on OUT.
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
complete result, and its lines outside parts are left out as above. An IN of
"-" reads standard input, an OUT of "-" writes to standard output; IN may
also be a pipe or a process substitution (<(git show HEAD:old.lib)).

  --force   replace OUT when it exists

Exit status: 0 when OUT was written; 1 when OUT exists (without --force), a
part cannot be kept or OUT cannot be written; 2 for a usage error or an IN
that cannot be opened or read.
)",
                               kOptions, 2};

// Why partshelf would not read every one of the parts, or nothing. The names are those partshelf
// gives: a part without a name is called "名称未設定" + a running number.
std::optional<std::string> whyIncomplete(const std::vector<classic::PartBlock>& blocks) {
  constexpr std::string_view kNothingWritten =
      "; partshelf would stop reading there; nothing written";
  // Maps each effective name to the line of its first GROUP:, so a repeat can say where the first
  // one stood.
  std::unordered_map<std::u16string, int> firstLines;
  // One buffer reused for every part's test render.
  toolkit::DrawingBuffer buffer;
  // Counts only nameless parts, so the third nameless part in file order gets generated number 3,
  // whatever named parts lie between.
  int unnamed = 0;
  // Checks run per part in file order and the first failing part ends the search, so one problem
  // is reported at a time.
  for (const classic::PartBlock& block : blocks) {
    const std::string at = "line " + std::to_string(block.line) + ": ";
    // partshelf ends a part's data at the first "ENDGR:", wherever it stands.
    if (const int line = toolkit::library_format::firstMarkerLine(block.data); line != 0) {
      return "line " + std::to_string(block.line + line) + ": the data of part \"" +
             shownText(block.name) +
             "\" holds \"ENDGR:\", which partshelf would take as its end; nothing written";
    }
    const std::u16string name =
        block.name.empty() ? toolkit::library_format::unnamedPartName(++unnamed) : block.name;
    // A named part spelled like a generated name collides with it here too, since both share one
    // map.
    const auto [first, added] = firstLines.try_emplace(name, block.line);
    if (!added) {
      return at + "part name \"" + shownText(name) + "\" is used twice (first on line " +
             std::to_string(first->second) + ")" + std::string(kNothingWritten);
    }
    // Each part is drawn into the buffer; any render error is reported with its description and
    // stops the conversion.
    if (const libcore::RenderError error = preview::drawPartPreview(block.data, 1, buffer);
        error != libcore::RenderError::None) {
      return at + "part \"" + shownText(name) + "\": " + std::string(describe(error)) +
             std::string(kNothingWritten);
    }
  }
  return std::nullopt;
}

}  // namespace

int runConvert(std::span<const std::string> args) {
  Arguments parsed;
  if (const auto done = parseCommand(kConvert, args, parsed)) return *done;
  InputFile in(parsed.positionals[0]);
  const std::string& out = parsed.positionals[1];
  const bool toStandardOutput = out == "-";

  // An IN that cannot be opened is a usage error, exit 2, before OUT is looked at.
  if (const toolkit::FileStatus opened = in.open(); opened != toolkit::FileError::None) {
    return failWith(kExitUsage, in.shown(), describe(opened));
  }
  const std::filesystem::path outPath = toolkit::pathFromText(pathText(out));
  std::error_code error;
  // Skipped for standard output; symlink_status makes a dangling link at OUT count as existing.
  if (!toStandardOutput && !parsed.has("--force") &&
      std::filesystem::exists(std::filesystem::symlink_status(outPath, error))) {
    return failWith(kExitFailed, shownPath(out), "exists already (--force replaces it)");
  }
  // An OUT that is replaced stays locked from before IN is read to its replacement, as in every
  // change: where IN is OUT, no other program's change falls in between and is lost.
  toolkit::FileLock outLock;
  if (!toStandardOutput) {
    // NotFound is let through because OUT may not exist yet; any other lock failure stops before
    // IN is read.
    if (const toolkit::FileStatus locked = outLock.acquire(outPath);
        locked != toolkit::FileError::None && locked != toolkit::FileError::NotFound) {
      return failWith(kExitFailed, shownPath(out), describe(locked));
    }
  }
  const classic::PartBlockList read = classic::readPartBlocks(in.path());
  if (read.error != toolkit::FileError::None) {
    return failWith(kExitUsage, in.shown(), describe(read.error));
  }

  std::error_code sizeError;
  // An IN of zero bytes goes on to write a library without parts. The sizeError test matters: on
  // failure file_size returns the largest value, which would pass the > 0 test.
  if (read.blocks.empty() && std::filesystem::file_size(in.path(), sizeError) > 0 && !sizeError) {
    return failWith(kExitFailed, in.shown(),
                    "no part found: no line starts with GROUP: (lines end at CR or CR LF, so a "
                    "file with LF line ends only is one line); nothing written");
  }
  // Nothing is produced until every part has passed whyIncomplete.
  if (const auto why = whyIncomplete(read.blocks)) return failWith(kExitFailed, in.shown(), *why);
  std::vector<libcore::LibraryPart> parts;
  parts.reserve(read.blocks.size());
  // Only name and data carry over; line numbers and lines outside parts are dropped.
  for (const classic::PartBlock& block : read.blocks)
    parts.push_back({block.name, block.data});
  // Built up front because both output paths report the same part-count failure.
  const std::string tooMany =
      std::to_string(parts.size()) + " parts, but a library holds at most 32,766; nothing written";
  if (toStandardOutput) {
    // libraryBytes returns nothing when there are too many parts, the only failure this path
    // reports.
    const std::optional<std::string> bytes = libcore::libraryBytes(parts);
    if (!bytes) return failWith(kExitFailed, "(standard output)", tooMany);
    printOut(*bytes);
    return kExitOk;
  }
  // Written through pathText(out) rather than outPath, while outLock is still held.
  const libcore::WriteReport written = libcore::writeLibraryFile(parts, pathText(out));
  switch (written.outcome) {
    case libcore::WriteOutcome::Written:
      return kExitOk;
    case libcore::WriteOutcome::TooManyParts:
      return failWith(kExitFailed, shownPath(out), tooMany);
    // ChangedOnDisk is not expected here and is reported like a write failure, from
    // written.status.
    case libcore::WriteOutcome::ChangedOnDisk:  // not asked for here
    case libcore::WriteOutcome::WriteFailed:
      break;
  }
  return failWith(kExitFailed, shownPath(out), describe(written.status));
}

}  // namespace cli
