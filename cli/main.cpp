// partshelf-cli: scripts and lints Orvane parts libraries from the command line.
#include <new>
#include <string>
#include <vector>

#include "command.h"
#include "output.h"

namespace {

constexpr std::string_view kHelp = R"(Usage: partshelf-cli COMMAND [OPTIONS] ARGS

Lists, renders, checks and converts Orvane parts libraries (.lib).

  list [--json] FILE                  the parts as partshelf reads them
  render [--ratio N] --out DIR FILE   each part's preview as DIR/<position>.png
  check FILE                          what partshelf would refuse or stop at
  convert [--force] IN OUT            any library (partshelf1's too) rewritten
                                      in the format partshelf reads
  classic list|read|remove|append|new partshelf1's operations on a library

Run 'partshelf-cli COMMAND --help' for details. Text is printed in UTF-8;
files are written in code page 932 with CR LF line ends.
)";

struct Command {
  std::string_view name;
  int (*run)(std::span<const std::string> args);
};

constexpr Command kCommands[] = {
    {"list", cli::runList},       {"render", cli::runRender},   {"check", cli::runCheck},
    {"convert", cli::runConvert}, {"classic", cli::runClassic},
};

int runCommand(const std::vector<std::string>& args) {
  if (args.empty()) return cli::failUsage("", "missing command");
  if (args[0] == "--help" || args[0] == "-h") {
    cli::printOut(kHelp);
    return cli::kExitOk;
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
  try {
    return runCommand(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::bad_alloc&) {
    cli::printErr("partshelf-cli: out of memory\n");
    return cli::kExitFailed;
  }
}
