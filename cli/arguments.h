#pragma once
// A tiny command-line parser for the commands of partshelf-cli: options may stand anywhere among
// the other arguments, "--" ends the options, and "-" alone is an ordinary argument.
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cli {

struct OptionSpec {
  std::string_view name;  // with its dashes: "--out"
  bool takesValue = false;
};

struct Arguments {
  std::vector<std::string> positionals;
  // Every option given, a flag with an empty value. --help and -h count as "--help".
  std::unordered_map<std::string, std::string> options;
  std::string error;  // why the arguments are unusable; empty when they are fine

  bool has(std::string_view name) const { return options.contains(std::string(name)); }
  const std::string& value(std::string_view name) const { return options.at(std::string(name)); }
};

// Reads `args` against the known options: `--name value` or `--name=value` for an option with a
// value, `--name` for a flag. --help and -h are always known.
Arguments parseArguments(std::span<const std::string> args, std::span<const OptionSpec> known);

}  // namespace cli
