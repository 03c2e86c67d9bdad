// partshelf-cli diff: what changed between two versions of a library, part by part.
#include <filesystem>
#include <string>

#include "command.h"
#include "diff_page.h"
#include "json_string.h"
#include "library_diff.h"
#include "library_version.h"
#include "output.h"
#include "readable_text.h"
#include "toolkit/file_system.h"
#include "toolkit/text.h"

namespace cli {
namespace {

// --html is the only option that takes a value, the page's path.
constexpr OptionSpec kOptions[] = {
    {"--stat", false}, {"--json", false}, {"--order", false}, {"--html", true}};

// Exactly OLD and NEW; no other count is accepted.
constexpr CommandSpec kDiff{"diff", R"(Usage: partshelf-cli diff [OPTIONS] OLD NEW

Compares two versions of a library part by part, each read as partshelf's
Open reads it, and prints one line per difference in NEW's order (a removed
part where it stood):

  + NAME          added: a name OLD does not hold
  - NAME          removed
  ~ NAME          changed: the same name, other data
  > OLD -> NEW    renamed: a part removed and a part added whose data are
                  the same
  ^ NAME          moved (only with --order): the same part in another place
                  among the parts both versions hold

Either file may be "-" (standard input) or a pipe, as in
'partshelf-cli diff <(git show HEAD~1:parts.lib) parts.lib'. A file of no
bytes (what git gives for a file that did not exist) is a library without
parts. Names show each byte that no character decodes to, and each control
character, as \xNN.

  --stat          print one summary line instead:
                  "3 added, 1 removed, 2 changed, 1 renamed"
                  (and ", 1 moved" with --order)
  --json          print one JSON object instead (version 1 of this shape):
                  {"version": 1, "added": [{"name": "R5"}, ...],
                   "removed": [...], "changed": [...],
                   "renamed": [{"from": "R2", "to": "R2A"}, ...],
                   "moved": [...]}
                  each list in the order of the lines; "moved" stays empty
                  without --order. A name holding bytes that no character
                  decodes to shows them as U+FFFD and gets a twin field
                  ("name_hex", "from_hex", "to_hex") with its exact bytes in
                  code page 932 as hex.
  --order         also report moved parts; without it, the same parts in
                  another order are no difference
  --html OUT.html also write a page showing each added, removed, changed and
                  renamed part as its preview tile, old beside new; the page
                  holds its pictures and needs no other file

Exit status: 0 when no difference was found; 1 when the libraries differ; 2
for a usage error, a file that cannot be opened or that partshelf does not
read whole (its message goes to standard error), or a page that cannot be
written.
)",
                            kOptions, 2};

// One line per change in diff.changes order, each starting with the sign from the help, e.g. "> R2
// -> R2A" for a rename.
std::string asLines(const LibraryDiff& diff, const LibraryVersion& oldVersion,
                    const LibraryVersion& newVersion) {
  std::string text;
  for (const PartChange& change : diff.changes) {
    // Lambdas, so each case reads only the positions it uses: Removed the old list, Added, Changed
    // and Moved the new, Renamed both.
    const auto oldName = [&] { return oneLineText(oldVersion.list[change.oldPos].name); };
    const auto newName = [&] { return oneLineText(newVersion.list[change.newPos].name); };
    switch (change.kind) {
      case ChangeKind::Added:
        text += "+ " + newName();
        break;
      case ChangeKind::Removed:
        text += "- " + oldName();
        break;
      case ChangeKind::Changed:
        text += "~ " + newName();
        break;
      case ChangeKind::Renamed:
        text += "> " + oldName() + " -> " + newName();
        break;
      case ChangeKind::Moved:
        text += "^ " + newName();
        break;
    }
    text += "\n";
  }
  return text;
}

std::string asJson(const LibraryDiff& diff, const LibraryVersion& oldVersion,
                   const LibraryVersion& newVersion) {
  // kKinds and kKeys are parallel: index k pairs a kind with its JSON key, and this order fixes
  // the key order of the object.
  constexpr ChangeKind kKinds[] = {ChangeKind::Added, ChangeKind::Removed, ChangeKind::Changed,
                                   ChangeKind::Renamed, ChangeKind::Moved};
  constexpr std::string_view kKeys[] = {"added", "removed", "changed", "renamed", "moved"};
  std::string json = "{\"version\": 1";
  // One pass over all changes per kind keeps each list in the order of the text lines; a kind with
  // no changes still gets an empty list.
  for (std::size_t k = 0; k < std::size(kKinds); ++k) {
    json += ", \"" + std::string(kKeys[k]) + "\": [";
    bool first = true;
    for (const PartChange& change : diff.changes) {
      if (change.kind != kKinds[k]) continue;
      // first puts a comma before every object but the first of its list.
      json += first ? "{" : ", {";
      first = false;
      // A removed part is named from OLD; added, changed and moved parts from NEW.
      if (change.kind == ChangeKind::Renamed) {
        json += jsonField("from", oldVersion.list[change.oldPos].name) + ", " +
                jsonField("to", newVersion.list[change.newPos].name);
      } else if (change.kind == ChangeKind::Removed) {
        json += jsonField("name", oldVersion.list[change.oldPos].name);
      } else {
        json += jsonField("name", newVersion.list[change.newPos].name);
      }
      json += "}";
    }
    json += "]";
  }
  return json + "}\n";
}

}  // namespace

int runDiff(std::span<const std::string> args) {
  Arguments parsed;
  if (const auto done = parseCommand(kDiff, args, parsed)) return *done;
  // --stat and --json each replace the line output, so only one can be chosen.
  if (parsed.has("--stat") && parsed.has("--json")) {
    return failUsage(kDiff.name, "--stat and --json cannot be given together");
  }
  // Standard input can be read only once, so it can feed only one side.
  if (parsed.positionals[0] == "-" && parsed.positionals[1] == "-") {
    return failUsage(kDiff.name, "only one of OLD and NEW can be standard input");
  }
  InputFile oldFile(parsed.positionals[0]);
  InputFile newFile(parsed.positionals[1]);
  LibraryVersion oldVersion;
  LibraryVersion newVersion;
  // Both files are read, so that the trouble with each of them is told at once.
  const int oldRead = readVersion(oldFile, oldVersion);
  const int newRead = readVersion(newFile, newVersion);
  // Either read failing ends with exit 2 and no diff; readVersion's result is only compared with
  // kExitOk here.
  if (oldRead != kExitOk || newRead != kExitOk) return kExitUsage;

  const bool withOrder = parsed.has("--order");
  // withOrder goes to diffLibraries, so moved changes exist, and count toward the exit status,
  // only with --order.
  const LibraryDiff diff = diffLibraries(oldVersion.list, newVersion.list, withOrder);
  if (parsed.has("--html")) {
    const std::string& page = parsed.value("--html");
    const std::filesystem::path pagePath = toolkit::pathFromText(pathText(page));
    // The page may not be either input, since writing it would replace a library being compared.
    if (toolkit::isSameFile(pagePath, oldFile.path()) ||
        toolkit::isSameFile(pagePath, newFile.path())) {
      return failWith(kExitUsage, shownPath(page), "is OLD or NEW; the page is not written");
    }
    // The page is written before the report is printed, so a failed write exits 2 with nothing on
    // standard output.
    const toolkit::FileStatus written = toolkit::writeFileAtomically(
        pagePath,
        diffPage(diff, withOrder, {oldFile.shown(), oldVersion.document, oldVersion.previews},
                 {newFile.shown(), newVersion.document, newVersion.previews}));
    if (written != toolkit::FileError::None) {
      return failWith(kExitUsage, shownPath(page), describe(written));
    }
  }
  // The chosen form goes to standard output; with --html the page was already written and the
  // report still follows.
  if (parsed.has("--json")) {
    printOut(asJson(diff, oldVersion, newVersion));
  } else if (parsed.has("--stat")) {
    printOut(diff.summary(withOrder) + "\n");
  } else {
    printOut(asLines(diff, oldVersion, newVersion));
  }
  // Any change, of whatever kind, makes the exit status 1; an empty change list gives 0.
  return diff.changes.empty() ? kExitOk : kExitFailed;
}

}  // namespace cli
