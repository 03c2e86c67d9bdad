#pragma once
// The lint behind 'partshelf-cli check': what partshelf's Open would refuse, stop at, lose or
// quietly change in a library file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

enum class Severity {
  Error,    // partshelf refuses the file, stops reading at this point, or loses data
  Warning,  // the file opens, but not quite as its text suggests
};

struct Finding {
  int line = 0;  // 1-based line number in the file
  Severity severity = Severity::Error;
  std::string_view code;  // what kind of finding, one word for scripts: "duplicate-name"
  std::string message;    // UTF-8
  std::optional<std::u16string> part;  // the name of the part it concerns, as the reader names it
};

// Checks the bytes of a library file, reading them as partshelf does (previews at ratio 1).
// Findings come in line order. The check goes on past an error, so one run shows every problem
// that would otherwise turn up one at a time; a part that fails is taken as not read.
std::vector<Finding> checkLibrary(std::string_view bytes);

}  // namespace cli
