#pragma once
// The commands of partshelf-cli. Each takes the arguments after its name and returns the exit
// status (see output.h).
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "arguments.h"

namespace cli {

int runList(std::span<const std::string> args);
int runRender(std::span<const std::string> args);
int runCheck(std::span<const std::string> args);
int runConvert(std::span<const std::string> args);
int runClassic(std::span<const std::string> args);
int runDiff(std::span<const std::string> args);
int runTextconv(std::span<const std::string> args);
int runMerge(std::span<const std::string> args);

// What a command is called and how it is used.
struct CommandSpec {
  std::string_view name;  // as typed after partshelf-cli: "render", "classic read"
  std::string_view help;  // printed for --help, ends with a line end
  std::span<const OptionSpec> options;
  std::size_t positionals;       // how many arguments besides the options
  bool morePositionals = false;  // positionals is the least number, any more are welcome
};

// Parses a command's arguments. Prints the help for --help, or a usage error for unusable
// arguments or a wrong number of them; the status to exit with is then returned. Otherwise
// returns nothing and fills `parsed`.
std::optional<int> parseCommand(const CommandSpec& command, std::span<const std::string> args,
                                Arguments& parsed);

}  // namespace cli
