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
  // Every option given with its values in order, a flag with one empty value. --help and -h
  // count as "--help".
  std::unordered_map<std::string, std::vector<std::string>> options;
  std::string error;  // why the arguments are unusable; empty when they are fine

  bool has(std::string_view name) const { return options.contains(std::string(name)); }
  // The value of an option given once; given more often, the last one counts.
  const std::string& value(std::string_view name) const {
    return options.at(std::string(name)).back();
  }
  // Every value of an option that may be given more than once.
  const std::vector<std::string>& values(std::string_view name) const {
    return options.at(std::string(name));
  }
};

// Reads `args` against the known options: `--name value` or `--name=value` for an option with a
// value, `--name` for a flag. --help and -h are always known.
Arguments parseArguments(std::span<const std::string> args, std::span<const OptionSpec> known);

}  // namespace cli
