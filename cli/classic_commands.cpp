// partshelf-cli classic: partshelf1's operations on a library file, line by line.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

#include "classic/library_file.h"
#include "command.h"
#include "output.h"
#include "toolkit/codepage.h"
#include "toolkit/text.h"

namespace cli {
namespace {

constexpr std::string_view kClassicHelp = R"(Usage: partshelf-cli classic COMMAND ARGS

partshelf1's operations on a library file. A line starting with GROUP: (any
letter case) begins a part, the rest of the line is its name; a line starting
with ENDGR: ends it.

  list FILE          print the part names in file order
  read NAME FILE     print the data of the first part named NAME
  remove NAME FILE   remove every part named NAME
  append NAME FILE   add a part NAME at the end, its data read from standard input
  new [--force] FILE make FILE a new, empty library

A command that changes FILE waits while another program (partshelf,
partshelf1, partshelf-cli) is changing it, for up to 5 seconds, and then fails.
A FILE that is read-only, or not a regular file, is never changed.

Run 'partshelf-cli classic COMMAND --help' for details.
)";

constexpr CommandSpec kListSpec{"classic list",
                                R"(Usage: partshelf-cli classic list FILE

Prints the name of every part of FILE, one per line, in file order (not
sorted); a name used twice is printed twice.

Exit status: 0, or 2 for a usage error or a file that cannot be opened.
)",
                                {},
                                1};

constexpr CommandSpec kReadSpec{"classic read",
                                R"(Usage: partshelf-cli classic read NAME FILE

Prints the data of the first part of FILE named exactly NAME, as partshelf1's
edit dialog receives it: the lines up to its ENDGR: line, each ending in a
line end.

Exit status: 0; 1 when there is no such part or it has no ENDGR: line; 2 for
a usage error or a file that cannot be opened.
)",
                                {},
                                2};

constexpr CommandSpec kRemoveSpec{"classic remove",
                                  R"(Usage: partshelf-cli classic remove NAME FILE

Removes every part of FILE that 'classic list' shows as NAME (GROUP: in any
letter case, NAME compared exactly), from its GROUP: line to its ENDGR: line.
All other lines stay, in order, each written with CR LF. FILE is replaced
only once its new version is complete; without such a part it is left as it
is.

Exit status: 0; 1 when there is no such part or FILE cannot be written; 2 for
a usage error or a file that cannot be opened.
)",
                                  {},
                                  2};

constexpr CommandSpec kAppendSpec{"classic append",
                                  R"(Usage: partshelf-cli classic append NAME FILE

Adds the part NAME at the end of FILE (created when missing): the line
GROUP:NAME, the data, a line end and the line ENDGR:. The data is read from
standard input as UTF-8 text and written in the library's code page, taken as
is apart from its line ends: each LF becomes CR LF, as in every library line.
Like partshelf1, it adds a line end after the data, so data that ends in a
line end gets an empty line before ENDGR:.

Exit status: 0; 1 when the name or the data cannot be written (a line end in
the name, text the code page lacks) or FILE cannot be written; 2 for a usage
error.
)",
                                  {},
                                  2};

constexpr OptionSpec kNewOptions[] = {{"--force", false}};

constexpr CommandSpec kNewSpec{"classic new", R"(Usage: partshelf-cli classic new [--force] FILE

Makes FILE a new library holding the single line [Library], as partshelf1
does. (partshelf reads only its own version-2 libraries; see
'partshelf-cli convert'.)

  --force   replace FILE when it exists

Exit status: 0; 1 when FILE exists (without --force) or cannot be written; 2
for a usage error.
)",
                               kNewOptions, 1};

// The library a command works on. A save interrupted while it rewrote the library in place left
// the library's earlier content beside it: said first, so the user can recover it.
std::filesystem::path libraryPath(const std::string& argument) {
  const std::filesystem::path library = toolkit::pathFromText(pathText(argument));
  for (const std::filesystem::path& copy : toolkit::recoveryCopiesOf(library)) {
    printErr("partshelf-cli: " + shownPath(argument) +
             ": a save of it was interrupted; its content from before that save is in " +
             toolkit::toUtf8(toolkit::textFromPath(copy)) + "\n");
  }
  return library;
}

// A library that cannot be read is an input error; one that cannot be changed (read-only, locked,
// not writable), a failure of the command.
int removalFailed(const std::string& file, const toolkit::FileStatus& status) {
  const bool unreadable =
      status == toolkit::FileError::NotFound || status == toolkit::FileError::NotAFile ||
      status == toolkit::FileError::OpenFailed || status == toolkit::FileError::ReadFailed ||
      status == toolkit::FileError::TooLarge;
  return failWith(unreadable ? kExitUsage : kExitFailed, shownPath(file), describe(status));
}

// The text exactly as the library's code page holds it, or nothing when it holds a character
// the code page lacks (text that was not valid UTF-8 included).
bool fitsCodePage(std::u16string_view text) {
  return toolkit::decodeCp932(toolkit::encodeCp932(text)) == text;
}

std::string readStandardInput() {
  std::string bytes;
  std::array<char, 65536> chunk;
  while (const std::size_t n = std::fread(chunk.data(), 1, chunk.size(), stdin)) {
    bytes.append(chunk.data(), n);
  }
  return bytes;
}

// Terminal text to library text: every LF not already after a CR gets one.
std::u16string withCrLf(std::u16string_view text) {
  std::u16string crlf;
  crlf.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) crlf += u'\r';
    crlf += text[i];
  }
  return crlf;
}

int listParts(std::span<const std::string> args) {
  Arguments parsed;
  if (const auto done = parseCommand(kListSpec, args, parsed)) return *done;
  const std::string& file = parsed.positionals[0];
  const classic::PartNameList list = classic::listPartNames(libraryPath(file));
  if (list.error != toolkit::FileError::None) {
    return failWith(kExitUsage, shownPath(file), describe(list.error));
  }
  std::string lines;
  for (const std::u16string& name : list.names)
    lines += toolkit::toUtf8(name) + "\n";
  printOut(lines);
  return kExitOk;
}

int readPart(std::span<const std::string> args) {
  Arguments parsed;
  if (const auto done = parseCommand(kReadSpec, args, parsed)) return *done;
  const std::u16string name = toolkit::fromUtf8(parsed.positionals[0]);
  const std::string& file = parsed.positionals[1];
  const classic::PartReadResult read = classic::readPart(libraryPath(file), name);
  if (read.error != toolkit::FileError::None) {
    return failWith(kExitUsage, shownPath(file), describe(read.error));
  }
  if (!read.data) {
    return failWith(kExitFailed, shownPath(file),
                    "no part named \"" + toolkit::toUtf8(name) + "\" that ends in an ENDGR: line");
  }
  printOut(terminalText(*read.data));
  return kExitOk;
}

int removePart(std::span<const std::string> args) {
  Arguments parsed;
  if (const auto done = parseCommand(kRemoveSpec, args, parsed)) return *done;
  const std::string& file = parsed.positionals[1];
  const std::u16string name = toolkit::fromUtf8(parsed.positionals[0]);
  const classic::PartRemoval removal = classic::removePart(libraryPath(file), name);
  switch (removal.outcome) {
    case classic::PartRemoval::Outcome::Removed:
      return kExitOk;
    case classic::PartRemoval::Outcome::NotFound:
      return failWith(kExitFailed, shownPath(file),
                      "no part named \"" + toolkit::toUtf8(name) + "\"");
    case classic::PartRemoval::Outcome::Failed:
      break;
  }
  return removalFailed(file, removal.error);
}

int appendPart(std::span<const std::string> args) {
  Arguments parsed;
  if (const auto done = parseCommand(kAppendSpec, args, parsed)) return *done;
  const std::u16string name = toolkit::fromUtf8(parsed.positionals[0]);
  const std::string& file = parsed.positionals[1];
  if (name.find_first_of(u"\r\n") != std::u16string::npos) {
    return failWith(kExitFailed, shownPath(file), "a part name cannot hold a line end");
  }
  if (!fitsCodePage(name)) {
    return failWith(kExitFailed, shownPath(file),
                    "the name holds a character that code page 932 cannot hold");
  }
  const std::u16string data = withCrLf(toolkit::fromUtf8(readStandardInput()));
  if (!fitsCodePage(data)) {
    return failWith(kExitFailed, shownPath(file),
                    "the data holds a character that code page 932 cannot hold, or is not UTF-8");
  }
  const toolkit::FileStatus error = classic::appendPart(libraryPath(file), name, data);
  if (error == toolkit::FileError::None) return kExitOk;
  return failWith(kExitFailed, shownPath(file), describe(error));
}

int newLibrary(std::span<const std::string> args) {
  Arguments parsed;
  if (const auto done = parseCommand(kNewSpec, args, parsed)) return *done;
  const std::string& file = parsed.positionals[0];
  const std::filesystem::path library = libraryPath(file);
  std::error_code error;
  if (!parsed.has("--force") &&
      std::filesystem::exists(std::filesystem::symlink_status(library, error))) {
    return failWith(kExitFailed, shownPath(file), "exists already (--force replaces it)");
  }
  const toolkit::FileStatus created = classic::createLibrary(library);
  if (created == toolkit::FileError::None) return kExitOk;
  return failWith(kExitFailed, shownPath(file), describe(created));
}

struct Subcommand {
  std::string_view name;
  int (*run)(std::span<const std::string> args);
};

constexpr Subcommand kSubcommands[] = {
    {"list", listParts},    {"read", readPart},  {"remove", removePart},
    {"append", appendPart}, {"new", newLibrary},
};

}  // namespace

int runClassic(std::span<const std::string> args) {
  if (args.empty()) return failUsage("classic", "missing command");
  if (args[0] == "--help" || args[0] == "-h") {
    printOut(kClassicHelp);
    return kExitOk;
  }
  for (const Subcommand& sub : kSubcommands) {
    if (args[0] == sub.name) return sub.run(args.subspan(1));
  }
  return failUsage("classic", "unknown command 'classic " + args[0] + "'");
}

}  // namespace cli
