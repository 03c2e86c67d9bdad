// partshelf-cli merge: the three-way merge of a library, part by part, as git's merge driver.
#include <algorithm>
#include <string>
#include <vector>

#include "command.h"
#include "libcore/document_source.h"
#include "library_merge.h"
#include "library_version.h"
#include "output.h"
#include "readable_text.h"
#include "toolkit/file_system.h"
#include "toolkit/text.h"

namespace cli {
namespace {

// --output takes a value, the file to write instead of OURS.
constexpr OptionSpec kOptions[] = {{"--output", true}};

// The trailing 3 matches the operands BASE, OURS and THEIRS, which runMerge indexes as sides[0] to
// sides[2] without checking.
constexpr CommandSpec kMerge{"merge",
                             R"help(Usage: partshelf-cli merge BASE OURS THEIRS [--output FILE]

Merges two versions of a library that came from one BASE, part by part, and
writes the result over OURS (or to FILE). Made to be git's merge driver:

  echo '*.lib merge=partshelf' >> .gitattributes
  git config merge.partshelf.driver "partshelf-cli merge %O %A %B --output %A"

Parts are matched by name, or by their data when one side renamed a part:

- a part added, removed, changed or renamed on one side only comes out as
  that side made it; the same change on both sides comes out once; a rename
  on one side and a change of the data on the other come out both;
- the parts keep OURS' order, or THEIRS' when only THEIRS moved parts; a
  part only the other side holds stands after the nearest part before it
  there that both hold, or first, and where both sides added parts at one
  place, those of the side whose order is kept come first.

A conflict is a part both sides changed, each its own way; a part one side
removed and the other changed; or a name both sides gave to parts with other
data. The result then holds OURS' version under its name and THEIRS' directly
after it as "NAME (theirs)" (" (theirs 2)" when that name is taken), so it is
still a library of unique names that partshelf reads whole: open it there,
where the two tiles stand side by side, keep what is right and save. Each
conflict is named on standard error.

Each side must be a library partshelf reads whole; a BASE of no bytes (what
git gives when both sides added the file) holds no parts. Otherwise the whole
file is in conflict: nothing is written, OURS stays as it is.

The result is written as partshelf saves a library (a part without a name
gets the name partshelf shows, "名称未設定1" and so on) and replaces the file
only once complete, keeping its owner, mode and other attributes.

  --output FILE   write the result to FILE instead of OURS

Exit status: 0 when merged without a conflict; 1 when there were conflicts
(the result is written), a side is not a library read whole, or the result
cannot be written (nothing is written then); 2 for a usage error or a file
that cannot be opened.
)help",
                             kOptions, 3};

// oneLineText keeps a name on one line, so each conflict stays one line on standard error.
std::string inQuotes(std::u16string_view name) {
  return "\"" + oneLineText(name) + "\"";
}

// Builds one line per conflict, for example: part "R1" changed on both sides; theirs is "R1
// (theirs)". ChangedInOursRemovedInTheirs has no theirs' version in the result, and its theirsName
// stays empty, so its line says ours is kept instead.
std::string conflictText(const MergeConflict& conflict) {
  const std::string theirs = "; theirs is " + inQuotes(conflict.theirsName);
  const std::string part = "part " + inQuotes(conflict.name);
  switch (conflict.kind) {
    case ConflictKind::ChangedOnBothSides:
      return part + " changed on both sides" + theirs;
    case ConflictKind::ChangedInOursRemovedInTheirs:
      return part + " changed in ours, removed in theirs; ours is kept";
    case ConflictKind::RemovedInOursChangedInTheirs:
      return part + " removed in ours, changed in theirs" + theirs;
    case ConflictKind::AddedOnBothSides:
      return part + " added on both sides with other data" + theirs;
    case ConflictKind::NameTakenInOurs:
      return "part name " + inQuotes(conflict.name) + " given to different parts on both sides" +
             theirs;
  }
  // Reached only for a ConflictKind value the switch does not name; it gives just the part's name.
  return part;
}

// Reads one side. kExitOk when it can be merged part by part; otherwise standard error has been
// told why, by the reader or here.
int readSide(InputFile& file, LibraryVersion& version, bool isBase) {
  // A failed read has already printed its message, so only the status passes on.
  const int status = readVersion(file, version);
  if (status != kExitOk) return status;
  // Zero bytes are accepted only for BASE, where git gives an empty file when both sides added the
  // file; readVersion marks that empty base as a library, so it passes the kind check below.
  if (version.empty && !isBase) return failWith(kExitFailed, file.shown(), "the file is empty");
  if (version.kind != libcore::FileKind::Library) {
    return failWith(kExitFailed, file.shown(), "a board file, not a library");
  }
  return kExitOk;
}

// Writes the merged parts to `output`; the exit status of the writing.
int writeResult(const LibraryMerge& merge, const std::string& output,
                const libcore::Document& ours) {
  // The output path is checked against ours' document before anything is written; if it reports
  // changedOnDisk, the function stops and the file is left alone.
  const std::u16string path = pathText(output);
  if (libcore::overwriteRisk(ours, path).changedOnDisk) {
    return failWith(kExitFailed, shownPath(output),
                    "changed by another program while it was merged; nothing written");
  }
  // Each LibraryPart takes its name and data from merge.parts, so merge has to stay alive until
  // writeLibraryFile returns.
  std::vector<libcore::LibraryPart> parts;
  parts.reserve(merge.parts.size());
  for (const MergedPart& part : merge.parts)
    parts.push_back({part.name, part.data});
  const libcore::WriteReport written = libcore::writeLibraryFile(parts, path);
  switch (written.outcome) {
    case libcore::WriteOutcome::Written:
      return kExitOk;
    case libcore::WriteOutcome::TooManyParts:
      return failWith(kExitFailed, shownPath(output),
                      "the result holds " + std::to_string(parts.size()) +
                          " parts, but a library holds at most 32,766; nothing written");
    // ChangedOnDisk is grouped with WriteFailed, and both report describe(written.status).
    case libcore::WriteOutcome::ChangedOnDisk:  // not asked for here
    case libcore::WriteOutcome::WriteFailed:
      break;
  }
  return failWith(kExitFailed, shownPath(output), describe(written.status));
}

}  // namespace

int runMerge(std::span<const std::string> args) {
  Arguments parsed;
  if (const auto done = parseCommand(kMerge, args, parsed)) return *done;
  const std::vector<std::string>& sides = parsed.positionals;
  // Standard input can be read only once, so "merge - - THEIRS" is a usage error.
  if (std::ranges::count(sides, "-") > 1) {
    return failUsage(kMerge.name, "only one of BASE, OURS and THEIRS can be standard input");
  }
  // Writing over OURS by default matches git's driver, which passes the file it expects the result
  // in as %A.
  const std::string output = parsed.has("--output") ? parsed.value("--output") : sides[1];
  // The result replaces a file, so "-" is refused whether it came from --output or from OURS; the
  // message names which one.
  if (output == "-") {
    return failUsage(kMerge.name, parsed.has("--output")
                                      ? "--output needs a file: the result is a library"
                                      : "OURS is standard input: give --output FILE");
  }

  // All three sides are read even after one fails, so every side's fault reaches standard error.
  // max picks the worst status, which relies on kExitUsage > kExitFailed > kExitOk (2 > 1 > 0).
  InputFile files[] = {InputFile(sides[0]), InputFile(sides[1]), InputFile(sides[2])};
  LibraryVersion versions[3];
  int worst = kExitOk;
  for (int side = 0; side < 3; ++side)
    worst = std::max(worst, readSide(files[side], versions[side], side == 0));
  // A file that cannot be opened is a usage failure (status 2), not a conflict of the whole file.
  if (worst == kExitUsage) return kExitUsage;
  if (worst != kExitOk) {
    printErr(
        "partshelf-cli: conflict of the whole file: a side is not a library partshelf "
        "reads whole; nothing written\n");
    return kExitFailed;
  }

  // The lists hold views into the three documents, and the merged data holds views into them too,
  // so versions has to outlive writeResult.
  const LibraryMerge merge = mergeLibraries(versions[0].list, versions[1].list, versions[2].list);
  // Writing comes before the conflicts are printed. If the write fails, only its own message
  // appears and its status is returned, without the conflict list.
  if (const int written = writeResult(merge, output, versions[1].document); written != kExitOk) {
    return written;
  }
  for (const MergeConflict& conflict : merge.conflicts)
    printErr("partshelf-cli: conflict: " + conflictText(conflict) + "\n");
  // Status 1 with a written result is how git learns of conflicts; the file still holds both
  // versions under unique names.
  return merge.conflicts.empty() ? kExitOk : kExitFailed;
}

}  // namespace cli
