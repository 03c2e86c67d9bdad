// partshelf-cli classic: partshelf1's operations on a library file, line by line.
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "classic/library_file.h"
#include "command.h"
#include "input_file.h"
#include "json_string.h"
#include "output.h"
#include "toolkit/codepage.h"
#include "toolkit/library_format.h"
#include "toolkit/text.h"

namespace cli {
namespace {

// Printed only when the first argument is --help or -h; each subcommand's own help comes from its
// CommandSpec through parseCommand.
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

A NAME that begins with "-" goes after "--", which ends the options:
partshelf-cli classic read -- -R1 FILE. read and remove also take the name as
--name-hex HEX instead: its exact bytes in code page 932, as 'classic list
--json' gives them, which tells apart names that print alike. A FILE of "-"
is standard input for list and read; remove reads it and writes the result to
standard output, new writes the new library there.

Run 'partshelf-cli classic COMMAND --help' for details.
)";

constexpr OptionSpec kListOptions[] = {{"--json", false}};

// Exactly one positional, FILE, so parseCommand has already refused any other count before
// listParts reads positionals[0].
constexpr CommandSpec kListSpec{"classic list",
                                R"(Usage: partshelf-cli classic list [--json] FILE

Prints the name of every part of FILE, one per line, in file order (not
sorted), control characters shown as \xHH; a name used twice is printed
twice. A FILE of "-" reads standard input.

  --json   print one JSON object instead (version 2 of this shape):
           {"version": 2,
            "parts": [{"name": "R1", "line": 2, "ended": true}, ...],
            "error": null|{"kind": "...", "message": "..."}}
           line is the line of the part's GROUP: line, counted from 1;
           ended is false when no ENDGR: line closes the part. A name that
           an argument cannot give back exactly (bytes that no character
           decodes to, shown as U+FFFD; a character read from the second of
           its two codes; a NUL) gets a twin field "name_hex" with its exact
           bytes as hex, for --name-hex.

Exit status: 0, or 2 for a usage error or a file that cannot be opened.
)",
                                kListOptions, 1};

constexpr OptionSpec kNameOptions[] = {{"--name-hex", true}};

// A least count of 1 with morePositionals set only guarantees FILE, so positionals.back() always
// exists; whether NAME must also be there depends on --name-hex and is checked exactly by
// partNamed.
constexpr CommandSpec kReadSpec{"classic read",
                                R"(Usage: partshelf-cli classic read [--name-hex HEX] NAME FILE

Prints the data of the first part of FILE named exactly NAME, as partshelf1's
edit dialog receives it: the lines up to its ENDGR: line, each ending in a
line end. A FILE of "-" reads standard input; a NAME that begins with "-"
goes after "--".

  --name-hex HEX   the part whose name is these bytes (as "name_hex" gives
                   them), in place of NAME

Exit status: 0; 1 when there is no such part or it has no ENDGR: line before
the next part or the end of the file; 2 for a usage error or a file that
cannot be opened.
)",
                                kNameOptions, 1, true};

constexpr CommandSpec kRemoveSpec{"classic remove",
                                  R"(Usage: partshelf-cli classic remove [--name-hex HEX] NAME FILE

Removes every part of FILE that 'classic list' shows as NAME (GROUP: in any
letter case, NAME compared exactly), from its GROUP: line to its ENDGR: line.
All other lines stay, in order, each written with CR LF. FILE is replaced
only once its new version is complete; without such a part it is left as it
is. A FILE of "-" reads standard input and writes the result to standard
output. A NAME that begins with "-" goes after "--".

  --name-hex HEX   the parts whose name is these bytes (as "name_hex" gives
                   them), in place of NAME

Exit status: 0; 1 when there is no such part or FILE cannot be written; 2 for
a usage error or a file that cannot be opened.
)",
                                  kNameOptions, 1, true};

// No options and exactly NAME and FILE, so the name here is always text converted from UTF-8,
// never raw bytes.
constexpr CommandSpec kAppendSpec{"classic append",
                                  R"(Usage: partshelf-cli classic append NAME FILE

Adds the part NAME at the end of FILE (created when missing): the line
GROUP:NAME, the data, a line end and the line ENDGR:. The data is read from
standard input as UTF-8 text (a byte-order mark at its start is passed over)
and written in the library's code page, taken as is apart from its line
ends: each LF becomes CR LF, as in every library line. The last line's line
end is the one written before ENDGR:, so what 'classic read' prints appends
as the same part. A NAME that begins with "-" goes after "--". FILE cannot
be "-": standard input holds the data.

Exit status: 0; 1 when the name or the data cannot be written (a line end in
the name, input that is not UTF-8, text the code page lacks, a data line that
starts with GROUP: or ENDGR: or holds ENDGR:, which would start or end a part)
or FILE cannot be written; 2 for a usage error.
)",
                                  {},
                                  2};

constexpr OptionSpec kNewOptions[] = {{"--force", false}};

constexpr CommandSpec kNewSpec{"classic new", R"(Usage: partshelf-cli classic new [--force] FILE

Makes FILE a new library holding the single line [Library], as partshelf1
does. (partshelf reads only its own version-2 libraries; see
'partshelf-cli convert'.) A FILE of "-" writes it to standard output.

  --force   replace FILE when it exists

Exit status: 0; 1 when FILE exists (without --force) or cannot be written; 2
for a usage error.
)",
                               kNewOptions, 1};

// Dropped only when standard input starts with it; the same bytes later in the data stay and go
// through the UTF-8 and code-page checks like any other text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The library a command works on. A save interrupted while it rewrote the library in place left
// the library's earlier content beside it: said first, so the user can recover it.
std::filesystem::path libraryPath(const std::string& argument) {
  const std::filesystem::path library = toolkit::pathFromText(pathText(argument));
  noteInterruptedSaves(argument, library);
  return library;
}

// A library that cannot be read is an input error; one that cannot be changed (read-only, locked,
// not writable), a failure of the command.
int fileFailed(std::string_view shown, const toolkit::FileStatus& status) {
  return failWith(isInputError(status.error) ? kExitUsage : kExitFailed, shown, describe(status));
}

// The part a command names: NAME, or --name-hex HEX in its place. Nothing, after a usage error
// (status set), for a wrong number of arguments or a HEX that is not hex.
std::optional<classic::PartName> partNamed(const CommandSpec& command, const Arguments& parsed,
                                           int& status) {
  const bool hex = parsed.has("--name-hex");
  // Without --name-hex the positionals are NAME FILE; with it only FILE, so 'read --name-hex HEX
  // NAME FILE' has two where one is wanted and reports too many arguments.
  const std::size_t wanted = hex ? 1 : 2;
  if (parsed.positionals.size() != wanted) {
    status = failUsage(command.name, parsed.positionals.size() < wanted ? "missing arguments"
                                                                        : "too many arguments");
    return std::nullopt;
  }
  // NAME arrives as UTF-8 and is kept as UTF-16 text; only the --name-hex path below builds a name
  // from exact code-page bytes.
  if (!hex) return classic::PartName(toolkit::fromUtf8(parsed.positionals[0]));
  // bytesOfHex yields nothing for an argument that is not whole pairs of hex digits, turning a
  // typo into a usage error instead of a search for a wrong name.
  std::optional<std::string> bytes = bytesOfHex(parsed.value("--name-hex"));
  if (!bytes) {
    status =
        failUsage(command.name, "--name-hex takes the bytes of a name as hex digits, two a byte");
    return std::nullopt;
  }
  return classic::PartName::exactBytes(std::move(*bytes));
}

// The name as a message shows it.
std::string shownName(const Arguments& parsed) {
  // Called only after partNamed succeeded, so without --name-hex positionals[0] is NAME and
  // exists; with it, the HEX is shown as typed.
  if (parsed.has("--name-hex")) return "with the bytes " + parsed.value("--name-hex");
  return "named \"" + shownText(toolkit::fromUtf8(parsed.positionals[0])) + "\"";
}

// The text exactly as the library's code page holds it, or nothing when it holds a character
// the code page lacks (text that was not valid UTF-8 included).
bool fitsCodePage(std::u16string_view text) {
  // Encodes to code page 932 and decodes back; any character that does not survive the round trip
  // makes the strings differ, so the text is refused before it is written.
  return toolkit::decodeCp932(toolkit::encodeCp932(text)) == text;
}

// True when `bytes` is well-formed UTF-8: no stray continuation byte, no overlong form, no
// surrogate, nothing beyond U+10FFFF.
bool isUtf8(std::string_view bytes) {
  // One sequence at a time: the lead byte fixes the length, the least code point that length may
  // hold and the lead's payload bits, then each continuation byte adds six bits.
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 1;
    char32_t least = 0;
    char32_t code = lead;
    // Leads above 0xF4 and the leads 0xC0 and 0xC1 fall through to the 0x80 branch and fail: the
    // former always exceed U+10FFFF, the latter always give overlong two-byte forms.
    if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, least = 0x10000, code = lead & 0x07;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, least = 0x800, code = lead & 0x0F;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, least = 0x80, code = lead & 0x1F;
    } else if (lead >= 0x80) {
      return false;
    }
    // A sequence cut short by the end of the input fails here instead of reading past it.
    if (i + length > bytes.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(bytes[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Example: E2 82 AC gives 0x02, then 0x82, then 0x20AC, at least 0x800 and no surrogate, so it
    // passes; E0 80 80 gives 0, below 0x800, overlong; ED A0 80 gives 0xD800, a surrogate.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

// Terminal text to a part's data: every LF not already after a CR gets one, and the last line
// loses its line end, which the library's block adds back.
std::u16string dataFromTerminal(std::u16string_view text) {
  // Only one final line end goes, CR LF before a bare LF: "a\nb\n" becomes "a\nb", and "a\n\n"
  // becomes "a\n", keeping the empty last line.
  if (text.ends_with(u"\r\n")) {
    text.remove_suffix(2);
  } else if (text.ends_with(u'\n')) {
    text.remove_suffix(1);
  }
  std::u16string crlf;
  crlf.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The i == 0 test keeps text[i - 1] in range; "a\nb" becomes "a\r\nb", while "a\r\nb" and a
    // lone CR are copied unchanged.
    if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) crlf += u'\r';
    crlf += text[i];
  }
  return crlf;
}

// Builds the 'classic list --json' object by hand; when nothing could be read the parts array is
// empty and the error field still says why.
std::string namesAsJson(const classic::PartBlockList& read) {
  std::string json = "{\"version\": 2, \"parts\": [";
  for (const classic::PartBlock& block : read.blocks) {
    // Comparing addresses with the first element puts a separator before every object but the
    // first; front() is only reached while blocks holds an element.
    if (&block != &read.blocks.front()) json += ", ";
    json += "{" + jsonField("name", block.name, block.nameBytes) +
            ", \"line\": " + std::to_string(block.line) +
            ", \"ended\": " + (block.ended ? "true" : "false") + "}";
  }
  json += "], \"error\": ";
  if (read.error == toolkit::FileError::None) return json + "null}\n";
  return json + failureJson(fileFailure(read.error)) + "}\n";
}

int listParts(std::span<const std::string> args) {
  Arguments parsed;
  if (const auto done = parseCommand(kListSpec, args, parsed)) return *done;
  InputFile file(parsed.positionals[0]);
  // Opening comes first in both modes; its error decides whether the file is read at all.
  toolkit::FileStatus error = file.open();
  // In JSON mode the object is printed even when opening failed, with no parts and the error
  // filled in, and the command still exits with that error's status below.
  if (parsed.has("--json")) {
    classic::PartBlockList read;
    read.error = error;
    // The assignment replaces read whole, so an error met while reading overwrites the open
    // status, which was None.
    if (error == toolkit::FileError::None) read = classic::readPartBlocks(file.path());
    printOut(namesAsJson(read));
    error = read.error;
  } else if (error == toolkit::FileError::None) {
    const classic::PartNameList list = classic::listPartNames(file.path());
    std::string lines;
    for (const std::u16string& name : list.names)
      lines += shownText(name) + "\n";
    printOut(lines);
    error = list.error;
  }
  // Names already printed stay on standard output when listing ended in an error; the exit status
  // still reports it.
  if (error != toolkit::FileError::None) return fileFailed(file.shown(), error);
  return kExitOk;
}

int readPart(std::span<const std::string> args) {
  Arguments parsed;
  if (const auto done = parseCommand(kReadSpec, args, parsed)) return *done;
  int status = kExitOk;
  const std::optional<classic::PartName> name = partNamed(kReadSpec, parsed, status);
  if (!name) return status;
  // back() is FILE whether the arguments were NAME FILE or, with --name-hex, FILE alone.
  InputFile file(parsed.positionals.back());
  classic::PartReadResult read;
  read.error = file.open();
  if (read.error == toolkit::FileError::None) read = classic::readPart(file.path(), *name);
  if (read.error != toolkit::FileError::None) return fileFailed(file.shown(), read.error);
  // Empty data covers both a missing part and one without an ENDGR: line, which is why the message
  // names both.
  if (!read.data) {
    return failWith(kExitFailed, file.shown(),
                    "no part " + shownName(parsed) + " that ends in an ENDGR: line");
  }
  printOut(terminalText(*read.data));
  return kExitOk;
}

int removePart(std::span<const std::string> args) {
  Arguments parsed;
  if (const auto done = parseCommand(kRemoveSpec, args, parsed)) return *done;
  int status = kExitOk;
  const std::optional<classic::PartName> name = partNamed(kRemoveSpec, parsed, status);
  if (!name) return status;
  const std::string& argument = parsed.positionals.back();
  // Handled before libraryPath, so standard input gets no check for interrupted saves and nothing
  // on disk is touched.
  if (argument == "-") {
    // Standard input is a library of its own: what is left of it goes to standard output.
    const std::optional<std::string>& input = readStandardInput();
    if (!input) return fileFailed("(standard input)", toolkit::FileError::ReadFailed);
    // contentWithout returns nothing when no part matched, which becomes exit 1 rather than
    // printing the input unchanged.
    const std::optional<std::string> left = classic::contentWithout(*input, *name);
    if (!left) return failWith(kExitFailed, "(standard input)", "no part " + shownName(parsed));
    printOut(*left);
    return kExitOk;
  }
  const std::string shown = shownPath(argument);
  // libraryPath first reports any interrupted earlier save, then removePart does the rewrite and
  // says which of the three outcomes it reached.
  const classic::PartRemoval removal = classic::removePart(libraryPath(argument), *name);
  switch (removal.outcome) {
    case classic::PartRemoval::Outcome::Removed:
      return kExitOk;
    case classic::PartRemoval::Outcome::NotFound:
      return failWith(kExitFailed, shown, "no part " + shownName(parsed));
    case classic::PartRemoval::Outcome::Failed:
      return fileFailed(shown, removal.error);
  }
  return kExitOk;
}

int appendPart(std::span<const std::string> args) {
  Arguments parsed;
  if (const auto done = parseCommand(kAppendSpec, args, parsed)) return *done;
  const std::u16string name = toolkit::fromUtf8(parsed.positionals[0]);
  const std::string& file = parsed.positionals[1];
  // Refused before anything is read, since standard input carries the data and cannot also be the
  // library.
  if (file == "-") {
    return failUsage(kAppendSpec.name, "FILE cannot be \"-\": standard input holds the data");
  }
  // The name checks run before standard input is read, so a bad name fails without consuming the
  // data; a CR or LF would split the GROUP: line.
  if (name.find_first_of(u"\r\n") != std::u16string::npos) {
    return failWith(kExitFailed, shownPath(file), "a part name cannot hold a line end");
  }
  if (!fitsCodePage(name)) {
    return failWith(kExitFailed, shownPath(file),
                    "the name holds a character that code page 932 cannot hold");
  }
  // All of standard input is read before the library is touched, so a failed read writes nothing.
  std::optional<std::string> read = readStandardInput();
  if (!read) {
    return failWith(kExitFailed, shownPath(file),
                    "standard input cannot be read to its end; nothing written");
  }
  std::string input = std::move(*read);
  if (input.starts_with(kByteOrderMark)) input.erase(0, kByteOrderMark.size());
  // Checked on the raw bytes before fromUtf8 converts them, so malformed input is refused here
  // rather than converted.
  if (!isUtf8(input)) {
    return failWith(kExitFailed, shownPath(file), "the data on standard input is not UTF-8");
  }
  const std::u16string data = dataFromTerminal(toolkit::fromUtf8(input));
  if (!fitsCodePage(data)) {
    return failWith(kExitFailed, shownPath(file),
                    "the data holds a character that code page 932 cannot hold");
  }
  // firstMarkerLine gives 0 when no data line would start or end a part, otherwise that line's
  // number counted from 1, which the message reports.
  if (const int line = toolkit::library_format::firstMarkerLine(data); line != 0) {
    return failWith(kExitFailed, shownPath(file),
                    "line " + std::to_string(line) +
                        " of the data would start or end a part (it starts with GROUP: or "
                        "ENDGR:, or holds ENDGR:); nothing written");
  }
  // libraryPath is called only now, so the interrupted-save note appears only for an append that
  // passed every input check.
  const toolkit::FileStatus error = classic::appendPart(libraryPath(file), name, data);
  if (error == toolkit::FileError::None) return kExitOk;
  return failWith(kExitFailed, shownPath(file), describe(error));
}

int newLibrary(std::span<const std::string> args) {
  Arguments parsed;
  if (const auto done = parseCommand(kNewSpec, args, parsed)) return *done;
  const std::string& file = parsed.positionals[0];
  // "-" prints the new library's content without touching the file system, so --force has no
  // effect there.
  if (file == "-") {
    printOut(classic::kNewLibrary);
    return kExitOk;
  }
  const std::filesystem::path library = libraryPath(file);
  std::error_code error;
  // symlink_status counts a symbolic link, even a dangling one, as existing; the error_code
  // overload does not throw, and a status it cannot read counts as absent, leaving createLibrary
  // to report the problem.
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
  // Names match exactly, letter case included; the command word is removed, so each subcommand
  // sees only its own options and positionals.
  for (const Subcommand& sub : kSubcommands) {
    if (args[0] == sub.name) return sub.run(args.subspan(1));
  }
  // An unmatched first argument starting with "-" is reported as an option, so 'classic --json
  // list' names --json rather than an unknown command.
  if (args[0].starts_with('-')) return failUsage("classic", "unknown option '" + args[0] + "'");
  return failUsage("classic", "unknown command 'classic " + args[0] + "'");
}

}  // namespace cli
