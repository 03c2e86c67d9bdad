// partshelf-cli check: lints libraries without changing them.
#include <string>

#include "classic_check.h"
#include "command.h"
#include "input_file.h"
#include "json_string.h"
#include "library_check.h"
#include "output.h"
#include "toolkit/text.h"

namespace cli {
namespace {

// Both options are flags; giving either with "=value" is a usage error.
constexpr OptionSpec kOptions[] = {{"--json", false}, {"--classic", false}};

// The command's name, its help text and its options, read by parseCommand.
constexpr CommandSpec kCheck{"check",
                             R"help(Usage: partshelf-cli check [--json] [--classic] FILE...

Checks each FILE as partshelf's Open would read it, without changing it, and
prints one finding per line, in the form editors and CI annotate:

  FILE:LINE: error: MESSAGE     partshelf refuses the file, or stops reading
                                at this point (a name used twice, a drawing
                                line it cannot read, too many parts)
  FILE:LINE: warning: MESSAGE   the file opens, but not as its text suggests
                                (blocks before the header, a block without
                                ENDGR:, an unnamed part, blocks dropped after
                                ENDGR:GROUP:, partshelf1's [Library] header)

Line numbers count from 1. Previews are checked at ratio 1. A FILE of "-"
reads standard input, shown as "(standard input)".

  --classic   check by partshelf1's line rules instead: an error for a part
              without an ENDGR: line, a warning for a name used twice and for
              a file whose lines end in LF only (no part is found)
  --json      print one JSON object instead (version 1 of this shape):
              {"version": 1,
               "files": [{"file": "a.lib", "error": null}, ...],
               "findings": [{"file": "a.lib", "line": 3,
                             "severity": "error"|"warning",
                             "code": "duplicate-name", "message": "...",
                             "part": "R1"|null}, ...]}
              A file that cannot be opened has "error": {"kind":
              "no-such-file"|"not-a-file"|"cannot-open"|"cannot-read",
              "message": "..."}. Codes: empty-file, not-a-library,
              header-without-crlf, classic-header, block-before-header,
              unnamed-part, missing-endgr, bad-drawing, duplicate-name,
              too-many-parts, last-part-not-saved, dropped-blocks, no-part.
              Text holding bytes that no character decodes to shows them as
              U+FFFD and gets a twin field ("part_hex", "file_hex") with the
              exact bytes as hex.

Exit status: 0 when no error was found; 1 when a FILE has an error; 2 for a
usage error or a FILE that cannot be opened (the other files are still
checked).
)help",
                             kOptions, 1, true};

// `error` is FileError::None when the file could be checked; otherwise `findings` is empty.
struct Checked {
  toolkit::FileStatus error;
  std::vector<Finding> findings;
};

// The file is opened before anything else, and a failure there returns without reading it; with
// classic rules the check goes to checkClassicLibrary by path, otherwise the whole file is read
// and its bytes linted.
Checked checkFile(InputFile& file, bool classicRules) {
  if (const toolkit::FileStatus error = file.open(); error != toolkit::FileError::None) {
    return {error, {}};
  }
  if (classicRules) {
    ClassicCheck check = checkClassicLibrary(file.path());
    return {check.error, std::move(check.findings)};
  }
  const toolkit::ReadResult read = toolkit::readWholeFile(file.path());
  if (read.error != toolkit::FileError::None) return {read.error, {}};
  return {toolkit::FileError::None, checkLibrary(read.bytes)};
}

std::string_view severityWord(Severity severity) {
  return severity == Severity::Error ? "error" : "warning";
}

// Standard input is written as "-" in JSON, while text output uses the shown name; any other file
// goes through jsonPathField with the argument as typed.
std::string fileJson(const InputFile& file) {
  return file.isStandardInput() ? "\"file\": \"-\"" : jsonPathField("file", file.argument());
}

// One line per finding, for example "a.lib:3: error: MESSAGE"; no findings gives an empty string.
std::string asText(const InputFile& file, const std::vector<Finding>& findings) {
  std::string text;
  const std::string shown = file.shown();
  for (const Finding& finding : findings) {
    text.append(shown)
        .append(":")
        .append(std::to_string(finding.line))
        .append(": ")
        .append(severityWord(finding.severity))
        .append(": ")
        .append(finding.message)
        .append("\n");
  }
  return text;
}

// Finding objects are joined by ", " without brackets, so the caller can place them in one array
// across all files; "part" is null when the finding names no part.
std::string asJson(const InputFile& file, const std::vector<Finding>& findings) {
  std::string json;
  for (const Finding& finding : findings) {
    json += json.empty() ? "" : ", ";
    json += "{" + fileJson(file) + ", \"line\": " + std::to_string(finding.line) +
            ", \"severity\": \"" + std::string(severityWord(finding.severity)) +
            "\", \"code\": \"" + std::string(finding.code) +
            "\", \"message\": " + jsonString(finding.message) + ", " +
            (finding.part ? jsonField("part", *finding.part) : "\"part\": null") + "}";
  }
  return json;
}

}  // namespace

int runCheck(std::span<const std::string> args) {
  Arguments parsed;
  // A value from parseCommand means the command is already finished, and that value is the exit
  // status.
  if (const auto done = parseCommand(kCheck, args, parsed)) return *done;
  const bool json = parsed.has("--json");
  std::string files;
  std::string findings;
  // A file that cannot be opened sets kExitUsage, and error findings raise the status only from
  // kExitOk, so kExitUsage wins over kExitFailed whichever file comes first.
  int status = kExitOk;
  for (const std::string& argument : parsed.positionals) {
    InputFile file(argument);
    const Checked checked = checkFile(file, parsed.has("--classic"));
    if (checked.error != toolkit::FileError::None) {
      // The file is reported and the loop goes on, so the remaining files are still checked.
      failWith(kExitUsage, file.shown(), describe(checked.error));
      status = kExitUsage;
    }
    for (const Finding& finding : checked.findings) {
      if (finding.severity == Severity::Error && status == kExitOk) status = kExitFailed;
    }
    if (!json) {
      printOut(asText(file, checked.findings));
      continue;
    }
    // Each file gets an object, with "error" null when it was checked or a kind and message when
    // it could not be opened.
    files += (files.empty() ? "{" : ", {") + fileJson(file) + ", \"error\": ";
    files += checked.error == toolkit::FileError::None
                 ? "null}"
                 : "{\"kind\": \"" + std::string(errorKind(checked.error)) +
                       "\", \"message\": " + jsonString(describe(checked.error)) + "}}";
    const std::string found = asJson(file, checked.findings);
    // A separator goes in only when both sides hold objects: "" plus "{a}" gives "{a}", and a
    // later file without findings leaves the text unchanged.
    findings += (findings.empty() || found.empty() ? "" : ", ") + found;
  }
  // In JSON mode nothing is printed per file; the single object is printed once after every file
  // has been checked.
  if (json) {
    printOut("{\"version\": 1, \"files\": [" + files + "], \"findings\": [" + findings + "]}\n");
  }
  return status;
}

}  // namespace cli
