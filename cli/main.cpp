// partshelf-cli: scripts and lints Orvane parts libraries from the command line.
#include <new>
#include <string>
#include <vector>

#include "command.h"
#include "output.h"
#include "toolkit/command_line.h"

namespace {

// Printed exactly as written for "--help", "-h", "help" and "help help"; each command's own text
// lives with that command.
constexpr std::string_view kHelp = R"(Usage: partshelf-cli COMMAND [OPTIONS] ARGS

Lists, renders, checks, converts, compares and merges Orvane parts libraries
(.lib).

  list [--json] FILE                  the parts as partshelf reads them
  render [OPTIONS] --out DIR FILE     each part's preview as a picture in DIR,
                                      with DIR/manifest.json naming them
  check [OPTIONS] FILE...             what partshelf (or partshelf1) would
                                      refuse or stop at, also for CI
  convert [--force] IN OUT            any library (partshelf1's too) rewritten
                                      in the format partshelf reads
  classic list|read|remove|append|new partshelf1's operations on a library
  diff [OPTIONS] OLD NEW              the parts added, removed, changed and
                                      renamed between two versions
  textconv FILE                       a library as UTF-8 text, for git diff
  merge BASE OURS THEIRS              a three-way merge part by part, as
                                      git's merge driver
  help [COMMAND]                      the help of a command

  --version, -V   print the program's name and version
  --help, -h      print this help

A FILE of "-" is standard input, an output file of "-" standard output; a
FILE a command only reads may also be a pipe or a process substitution
(<(git show HEAD:parts.lib)). An argument that begins with "-" but is not an
option (a part name "-R1") goes after "--": everything after "--" is taken as
it stands.

Text is printed in UTF-8, names and file names with their control characters
as \xHH; files are written in code page 932 with CR LF line ends. Errors go
to standard error as "partshelf-cli: FILE: CAUSE", or "FILE:LINE: CAUSE" for a
fault at a line, numbered as 'check' numbers it.

JSON output is UTF-8. Text that an argument cannot give back exactly (bytes
no character decodes to, shown as U+FFFD; a NUL) gets a second field beside
it, its name followed by "_hex", with the exact bytes in hexadecimal ("name":
"x\uFFFD", "name_hex": "7880"), which --name-hex takes. An error in JSON is
{"kind": KIND, "message": "...", "line": N}, "line" only for a fault at a
line. KIND is one of:
  no-such-file, not-a-file, cannot-open, cannot-read, too-large
                    the file cannot be opened or read (exit status 2)
  read-only, busy, cannot-write
                    the file cannot be changed (exit status 1)
  empty-file, not-a-library, header-without-crlf, bad-drawing,
  duplicate-name, too-many-parts
                    partshelf refuses the file or stops reading it, as
                    'check' reports it (exit status 1)

Run 'partshelf-cli COMMAND --help' for details.

Exit status: 0 done; 1 the command met a failure (also a failed write to
standard output), or diff found a difference, or merge a conflict; 2 a usage
error or an input file that cannot be opened or read.
)";

// run gets the arguments after the command's name and returns the exit status.
struct Command {
  std::string_view name;
  int (*run)(std::span<const std::string> args);
};

// The entries are compared in order and the first matching name wins, so each name has to appear
// only once.
constexpr Command kCommands[] = {
    {"list", cli::runList},         {"render", cli::runRender},   {"check", cli::runCheck},
    {"convert", cli::runConvert},   {"classic", cli::runClassic}, {"diff", cli::runDiff},
    {"textconv", cli::runTextconv}, {"merge", cli::runMerge},
};

// args is taken by value because the "help COMMAND" form rewrites it before dispatch.
int run(std::vector<std::string> args) {
  // An empty command name goes to failUsage because no command was chosen yet.
  if (args.empty()) return cli::failUsage("", "missing command");
  // "help" and "help help" are the main help.
  if (args[0] == "--help" || args[0] == "-h" ||
      (args[0] == "help" && (args.size() == 1 || (args.size() == 2 && args[1] == "help")))) {
    // Only the exact forms reach here; "help diff" carries one more argument and goes on to the
    // rewrite below.
    cli::printOut(kHelp);
    return cli::kExitOk;
  }
  if (args[0] == "--version" || args[0] == "-V") {
    // PARTSHELF_VERSION is joined to the literals at compile time, so it has to expand to a string
    // literal.
    cli::printOut("partshelf-cli " PARTSHELF_VERSION "\n");
    return cli::kExitOk;
  }
  // "help COMMAND ..." is "COMMAND ... --help".
  if (args[0] == "help") {
    // For example, "help diff" becomes "diff --help" and "help merge x" becomes "merge x --help",
    // so each command prints its own help through its own option parsing.
    args.erase(args.begin());
    args.push_back("--help");
  }
  for (const Command& command : kCommands) {
    // subspan(1) drops the command's name, so each command sees only its own options and operands.
    if (args[0] == command.name) return command.run(std::span(args).subspan(1));
  }
  // A leading dash decides the message: "--verbose" is reported as an unknown option, "lst" as an
  // unknown command.
  if (args[0].starts_with('-')) return cli::failUsage("", "unknown option '" + args[0] + "'");
  return cli::failUsage("", "unknown command '" + args[0] + "'");
}

}  // namespace

int main(int argc, char** argv) {
  // A file larger than memory is refused before it is read; whatever else runs out of memory
  // ends the command with a message, not an abort.
  int status = cli::kExitFailed;
  // status starts as kExitFailed, so running out of memory anywhere in the command still ends with
  // status 1 and a message.
  try {
    status = run(toolkit::startCommandLineProgram(argc, argv));
  } catch (const std::bad_alloc&) {
    cli::printErr("partshelf-cli: out of memory\n");
  }
  // Every path, including out of memory, ends here, and the exit status is whatever finishOutput
  // returns for the command's status.
  return cli::finishOutput(status);
}
