// partshelf-cli check: lints libraries without changing them.
#include <optional>
#include <string>
#include <vector>

#include "check_report.h"
#include "classic_check.h"
#include "command.h"
#include "input_file.h"
#include "json_string.h"
#include "library_check.h"
#include "output.h"
#include "toolkit/text.h"

namespace cli {
namespace {

constexpr OptionSpec kOptions[] = {
    {"--json", false}, {"--classic", false}, {"--format", true}, {"--werror", false}};

constexpr CommandSpec kCheck{"check",
                             R"help(Usage: partshelf-cli check [OPTIONS] FILE...

Checks each FILE as partshelf's Open would read it, and where partshelf1 reads
it otherwise, without changing it, and prints one finding per line, in the
form editors and CI annotate:

  FILE:LINE: error: MESSAGE     partshelf refuses the file, stops reading at
                                this point (a name used twice, a drawing line
                                it cannot read, too many parts), or loses or
                                misplaces data that partshelf1 reads: a part
                                it does not read and a save of it drops
                                (before the header, "group:" in lower case,
                                blocks dropped after ENDGR:GROUP:), a part it
                                reads as another's data (no ENDGR: before the
                                next GROUP:), the rest of a part after an
                                "ENDGR:" inside a line
  FILE:LINE: warning: MESSAGE   the file opens, but not as its text suggests
                                (a block without ENDGR: at the end, an
                                unnamed part, partshelf1's [Library] header,
                                a GROUP: or ENDGR: inside a line that loses
                                nothing, a drawing line with a keyword typo
                                or fewer fields than it needs)

Line numbers count from 1; a line ends at CR LF, CR or LF. Previews are
checked at ratio 1. A FILE of "-" reads standard input (once, however often
it is named), shown as "(standard input)"; pipes and process substitutions
(<(git show HEAD:parts.lib)) are read like files. Names and file names show
their control characters as \xHH.

  --classic   check by partshelf1's line rules instead: an error for a part
              without an ENDGR: line and for a file in which no library is
              found (UTF-16 or binary, or text without a part or a library
              header), a warning for a name used twice and for a file whose
              lines end in LF only (no part is found)
  --json      print one JSON object instead (version 1 of this shape):
              {"version": 1,
               "files": [{"file": "a.lib", "error": null}, ...],
               "findings": [{"file": "a.lib", "line": 3,
                             "severity": "error"|"warning",
                             "code": "duplicate-name", "message": "...",
                             "part": "R1"|null}, ...]}
              A file that cannot be opened or read has "error": {"kind":
              "...", "message": "..."} (kinds in 'partshelf-cli --help').
              Codes: empty-file, not-a-library, header-without-crlf,
              classic-header, block-before-header, unnamed-part,
              group-inside-line, missing-endgr, lowercase-marker,
              endgr-inside-line, bad-drawing, drawing-line, duplicate-name,
              too-many-parts, last-part-not-saved, dropped-blocks, no-part.
              Text holding bytes that no character decodes to shows them as
              U+FFFD and gets a twin field ("part_hex", "file_hex") with the
              exact bytes as hex.
  --format F  print the findings for CI instead: "github" for GitHub
              Actions' annotations, which mark the lines in a pull request
              ("::error file=F,line=N::MESSAGE", "::warning ..."; a FILE
              that cannot be opened gets an "::error file=F::" line), or
              "junit" for a JUnit XML report, one test case per FILE, failed
              by its errors; "text" is the form above
  --werror    warnings fail too (exit 1; in the JUnit report, the case)

Exit status: 0 when no error was found; 1 when a FILE has an error (or a
warning, with --werror); 2 for a usage error or a FILE that cannot be opened
or read (the other files are still checked).
)help",
                             kOptions, 1, true};

// One FILE checked: why it could not be, or what was found in it.
struct Checked {
  std::string argument;  // as given
  std::string shown;     // as text output names it
  std::optional<Failure> error;
  std::vector<Finding> findings;
};

Checked checkFile(const std::string& argument, bool classicRules) {
  InputFile file(argument);
  Checked checked{argument, file.shown(), std::nullopt, {}};
  toolkit::FileStatus error = file.open();
  if (error == toolkit::FileError::None) {
    if (classicRules) {
      ClassicCheck check = checkClassicLibrary(file.path());
      error = check.error;
      checked.findings = std::move(check.findings);
    } else {
      const toolkit::ReadResult read = toolkit::readWholeFile(file.path());
      error = read.error;
      if (error == toolkit::FileError::None) checked.findings = checkLibrary(read.bytes);
    }
  }
  if (error != toolkit::FileError::None) checked.error = fileFailure(error);
  return checked;
}

std::string_view severityWord(Severity severity) {
  return severity == Severity::Error ? "error" : "warning";
}

std::string fileJson(const Checked& file) {
  return file.argument == "-" ? "\"file\": \"-\"" : jsonPathField("file", file.argument);
}

// The findings as lines of text on standard output, the files that cannot be checked on
// standard error.
void printText(const std::vector<Checked>& checked) {
  for (const Checked& file : checked) {
    if (file.error) failWith(kExitUsage, file.shown, *file.error);
    std::string text;
    for (const Finding& finding : file.findings) {
      text.append(file.shown)
          .append(":")
          .append(std::to_string(finding.line))
          .append(": ")
          .append(severityWord(finding.severity))
          .append(": ")
          .append(finding.message)
          .append("\n");
    }
    printOut(text);
  }
}

void printJson(const std::vector<Checked>& checked) {
  std::string files;
  std::string findings;
  for (const Checked& file : checked) {
    if (file.error) failWith(kExitUsage, file.shown, *file.error);
    files += (files.empty() ? "{" : ", {") + fileJson(file) +
             ", \"error\": " + (file.error ? failureJson(*file.error) : "null") + "}";
    for (const Finding& finding : file.findings) {
      findings += findings.empty() ? "" : ", ";
      findings += "{" + fileJson(file) + ", \"line\": " + std::to_string(finding.line) +
                  ", \"severity\": \"" + std::string(severityWord(finding.severity)) +
                  "\", \"code\": \"" + std::string(finding.code) +
                  "\", \"message\": " + jsonString(finding.message) + ", " +
                  (finding.part ? jsonField("part", *finding.part) : "\"part\": null") + "}";
    }
  }
  printOut("{\"version\": 1, \"files\": [" + files + "], \"findings\": [" + findings + "]}\n");
}

CheckedFile reported(const Checked& file) {
  return {file.shown, file.argument == "-", file.error, file.findings};
}

// GitHub's annotations on standard output; a file that cannot be checked is annotated too, and
// told on standard error as in text form.
void printGithub(const std::vector<Checked>& checked) {
  for (const Checked& file : checked) {
    if (file.error) failWith(kExitUsage, file.shown, *file.error);
    printOut(githubAnnotations(reported(file)));
  }
}

void printJunit(const std::vector<Checked>& checked, bool warningsFail) {
  JunitReport junit(warningsFail);
  for (const Checked& file : checked) {
    if (file.error) failWith(kExitUsage, file.shown, *file.error);
    junit.add(reported(file));
  }
  printOut(junit.xml());
}

// 2 when a file could not be checked, else 1 when one has an error (or a warning that fails).
int statusOf(const std::vector<Checked>& checked, bool warningsFail) {
  int status = kExitOk;
  for (const Checked& file : checked) {
    if (file.error) return kExitUsage;
    for (const Finding& finding : file.findings) {
      if (finding.severity == Severity::Error || warningsFail) status = kExitFailed;
    }
  }
  return status;
}

}  // namespace

int runCheck(std::span<const std::string> args) {
  Arguments parsed;
  if (const auto done = parseCommand(kCheck, args, parsed)) return *done;
  const bool json = parsed.has("--json");
  const std::string format = parsed.has("--format") ? parsed.value("--format") : "text";
  if (format != "text" && format != "github" && format != "junit") {
    return failUsage(kCheck.name, "--format must be text, github or junit, not '" + format + "'");
  }
  if (json && format != "text") {
    return failUsage(kCheck.name, "--json and --format " + format + " cannot be given together");
  }
  const bool warningsFail = parsed.has("--werror");
  std::vector<Checked> checked;
  for (const std::string& argument : parsed.positionals)
    checked.push_back(checkFile(argument, parsed.has("--classic")));
  if (json) {
    printJson(checked);
  } else if (format == "github") {
    printGithub(checked);
  } else if (format == "junit") {
    printJunit(checked, warningsFail);
  } else {
    printText(checked);
  }
  return statusOf(checked, warningsFail);
}

}  // namespace cli
