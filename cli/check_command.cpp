// partshelf-cli check: lints a library without changing it.
#include <string>

#include "command.h"
#include "library_check.h"
#include "output.h"
#include "toolkit/text.h"

namespace cli {
namespace {

constexpr CommandSpec kCheck{"check",
                             R"(Usage: partshelf-cli check FILE

Checks FILE as partshelf's Open would read it, without changing it, and prints
one finding per line:

  <line>: error: <message>     partshelf refuses the file, or stops reading
                               at this point (a name used twice, a drawing
                               line it cannot read, too many parts)
  <line>: warning: <message>   the file opens, but not as its text suggests
                               (blocks before the header, a block without
                               ENDGR:, an unnamed part, blocks dropped after
                               ENDGR:GROUP:, partshelf1's [Library] header)

Line numbers count from 1. Previews are checked at ratio 1.

Exit status: 0 when no error was found, 1 otherwise, 2 for a usage error or a
file that cannot be opened.
)",
                             {},
                             1};

}  // namespace

int runCheck(std::span<const std::string> args) {
  Arguments parsed;
  if (const auto done = parseCommand(kCheck, args, parsed)) return *done;
  const std::string& file = parsed.positionals[0];
  const toolkit::ReadResult read = toolkit::readWholeFile(toolkit::pathFromText(pathText(file)));
  if (read.error != toolkit::FileError::None) {
    return failWith(kExitUsage, shownPath(file), describe(read.error));
  }

  std::string report;
  bool anyError = false;
  for (const Finding& finding : checkLibrary(read.bytes)) {
    anyError = anyError || finding.severity == Severity::Error;
    report += std::to_string(finding.line) +
              (finding.severity == Severity::Error ? ": error: " : ": warning: ") +
              finding.message + "\n";
  }
  printOut(report);
  return anyError ? kExitFailed : kExitOk;
}

}  // namespace cli
