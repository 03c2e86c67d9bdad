/*
 * Sorts each argument into a positional or a declared option with its values, and stops at the
 * first unusable argument, returning the error together with what was gathered so far.
 */
#include "arguments.h"

#include <algorithm>

namespace cli {

Arguments parseArguments(std::span<const std::string> args, std::span<const OptionSpec> known) {
  Arguments result;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // After "--" everything is positional, even "-x"; a lone "-" is positional anywhere.
    if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
      result.positionals.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      result.options["--help"].emplace_back();
      continue;
    }
    // The name is everything before the first "=", so "--out=a=b" names "--out" with the value
    // "a=b".
    const std::size_t equals = arg.find('=');
    const std::string name = arg.substr(0, equals);
    const auto declared = std::ranges::find(known, name, &OptionSpec::name);
    if (declared == known.end()) {
      result.error = "unknown option '" + name + "'";
      return result;
    }
    if (!declared->takesValue) {
      if (equals != std::string::npos) {
        result.error = "option '" + name + "' takes no value";
        return result;
      }
      result.options[name].emplace_back();
    } else if (equals != std::string::npos) {
      result.options[name].push_back(arg.substr(equals + 1));
    } else if (i + 1 < args.size()) {
      result.options[name].push_back(args[++i]);
    } else {
      result.error = "option '" + name + "' needs a value";
      return result;
    }
  }
  return result;
}

}  // namespace cli
