// partshelf-cli textconv: a library as text a UTF-8 terminal shows, for git diff.
#include <string>

#include "command.h"
#include "input_file.h"
#include "output.h"
#include "readable_text.h"
#include "toolkit/codepage.h"

namespace cli {
namespace {

constexpr CommandSpec kTextconv{"textconv",
                                R"(Usage: partshelf-cli textconv FILE

Prints FILE as UTF-8 text with LF line ends, every line of it, one part after
another as the file holds them; a byte that no character of code page 932
decodes to is shown as \xNN (its value in hexadecimal). Nothing of the file
is left out, so 'git diff' shows every change of a library readably. Set up
once per repository:

  echo '*.lib diff=partshelf' >> .gitattributes
  git config diff.partshelf.textconv "partshelf-cli textconv"

A FILE of "-" reads standard input; a pipe works too.

Exit status: 0 when the file was printed; 1 when standard output failed; 2 for
a usage error or a file that cannot be opened or read.
)",
                                {},
                                1};

}  // namespace

int runTextconv(std::span<const std::string> args) {
  Arguments parsed;
  // An engaged result ends the command with that code; otherwise parsed holds the arguments, and
  // positionals[0] is taken as FILE.
  if (const auto done = parseCommand(kTextconv, args, parsed)) return *done;
  InputFile file(parsed.positionals[0]);
  if (const toolkit::FileError error = file.open(); error != toolkit::FileError::None) {
    // A file that cannot be opened counts as a usage error, which the help text gives as exit
    // status 2.
    return failWith(kExitUsage, file.shown(), describe(error));
  }
  // The whole file is read into memory before any of it is printed, so a read error prints
  // nothing.
  const toolkit::ReadResult read = toolkit::readWholeFile(file.path());
  if (read.error != toolkit::FileError::None) {
    return failWith(kExitUsage, file.shown(), describe(read.error));
  }
  // The bytes are decoded as code page 932 and then passed through readableText, which is where
  // the help text's \xNN form for undecodable bytes applies.
  printOut(readableText(toolkit::decodeCp932(read.bytes)));
  return kExitOk;
}

}  // namespace cli
