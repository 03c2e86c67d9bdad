/*
 * Runs the shared argument parser against a command's options, then turns a parse error, --help or
 * a positional count outside the spec's bounds into printed output and an exit status; otherwise
 * the caller goes on with `parsed` filled.
 */
#include "command.h"

#include "output.h"

namespace cli {

std::optional<int> parseCommand(const CommandSpec& command, std::span<const std::string> args,
                                Arguments& parsed) {
  parsed = parseArguments(args, command.options);
  if (!parsed.error.empty()) return failUsage(command.name, parsed.error);
  if (parsed.has("--help")) {
    printOut(command.help);
    return kExitOk;
  }
  if (parsed.positionals.size() < command.positionals) {
    return failUsage(command.name, "missing arguments");
  }
  if (parsed.positionals.size() > command.positionals && !command.morePositionals) {
    return failUsage(command.name, "too many arguments");
  }
  return std::nullopt;
}

}  // namespace cli
