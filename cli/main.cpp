// partshelf-cli: scripts and lints Orvane parts libraries from the command line.
#include <new>
#include <string>
#include <vector>

#include "command.h"
#include "output.h"
#include "toolkit/command_line.h"

namespace {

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

A FILE of "-" is standard input. An argument that begins with "-" but is not
an option (a part name "-R1") goes after "--": everything after "--" is taken
as it stands.

JSON output is UTF-8. Text that holds bytes no character decodes to shows
each of them as U+FFFD, and the object gets a second field beside it, its name
followed by "_hex", with the exact bytes in hexadecimal ("name": "x\uFFFD",
"name_hex": "7880").

Run 'partshelf-cli COMMAND --help' for details. Text is printed in UTF-8;
files are written in code page 932 with CR LF line ends.

Exit status: 0 done; 1 the command met a failure (also a failed write to
standard output), or diff found a difference, or merge a conflict; 2 a usage
error or an input file that cannot be opened.
)";

struct Command {
  std::string_view name;
  int (*run)(std::span<const std::string> args);
};

constexpr Command kCommands[] = {
    {"list", cli::runList},         {"render", cli::runRender},   {"check", cli::runCheck},
    {"convert", cli::runConvert},   {"classic", cli::runClassic}, {"diff", cli::runDiff},
    {"textconv", cli::runTextconv}, {"merge", cli::runMerge},
};

int run(std::vector<std::string> args) {
  if (args.empty()) return cli::failUsage("", "missing command");
  if (args[0] == "--help" || args[0] == "-h" || (args[0] == "help" && args.size() == 1)) {
    cli::printOut(kHelp);
    return cli::kExitOk;
  }
  if (args[0] == "--version" || args[0] == "-V") {
    cli::printOut("partshelf-cli " PARTSHELF_VERSION "\n");
    return cli::kExitOk;
  }
  // "help COMMAND ..." is "COMMAND ... --help".
  if (args[0] == "help") {
    args.erase(args.begin());
    args.push_back("--help");
  }
  for (const Command& command : kCommands) {
    if (args[0] == command.name) return command.run(std::span(args).subspan(1));
  }
  return cli::failUsage("", "unknown command '" + args[0] + "'");
}

}  // namespace

int main(int argc, char** argv) {
  // A file larger than memory is refused before it is read; whatever else runs out of memory
  // ends the command with a message, not an abort.
  int status = cli::kExitFailed;
  try {
    status = run(toolkit::startCommandLineProgram(argc, argv));
  } catch (const std::bad_alloc&) {
    cli::printErr("partshelf-cli: out of memory\n");
  }
  return cli::finishOutput(status);
}
