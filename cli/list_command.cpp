// partshelf-cli list: the parts of a library as partshelf's Open reads them.
#include <string>

#include "command.h"
#include "json_string.h"
#include "output.h"
#include "partshelf_read.h"
#include "preview/part_preview.h"
#include "toolkit/text.h"

namespace cli {
namespace {

// The false marks --json as a flag that takes no value, unlike merge's --output.
constexpr OptionSpec kOptions[] = {{"--json", false}};

// runList reads positionals[0] without checking it, so it depends on parseCommand enforcing the
// single FILE that the trailing 1 asks for.
constexpr CommandSpec kList{"list", R"(Usage: partshelf-cli list [--json] FILE

Lists the parts of FILE as partshelf's Open reads it (a board file as if its
prompt were answered OK): one name per line, in list order, control
characters shown as \xHH. A FILE of "-" reads standard input.

  --json   print one JSON object instead (version 2 of this shape):
           {"version": 2,
            "kind": "library"|"board"|null,
            "parts": [{"key": "key_0", "name": "...", "data": "..."}, ...],
            "error": null|{"kind": "...", "message": "...", "line": 7}}
           data keeps its CR LF line ends (as \r\n); kind is null when the
           file was refused or cannot be opened; error is what went to
           standard error (see 'partshelf-cli --help' for its kinds). A name
           or data holding bytes that no character decodes to (or a NUL)
           shows them as U+FFFD and gets a twin field, "name_hex" or
           "data_hex", with its exact bytes in code page 932 as hex.

Exit status: 0 when the read completed; 1 when the file was refused or the
read stopped (the parts read before the stop are still listed; the fault goes
to standard error as 'check' tells it, with its line); 2 for a usage error or
a file that cannot be opened or read.
)",
                            kOptions, 1};

// "kind" is null when the file could not be opened (kExitUsage) or the reader found no library at
// all; a refused board or library still reports its kind.
std::string kindJson(const PartshelfRead& read) {
  if (read.status == kExitUsage || read.report.outcome == libcore::ReadOutcome::NotALibrary) {
    return "null";
  }
  // FileKind::Unknown breaks out to the null below, as does any value the switch does not name.
  switch (read.report.kind) {
    case libcore::FileKind::Library:
      return "\"library\"";
    case libcore::FileKind::Board:
      return "\"board\"";
    case libcore::FileKind::Unknown:
      break;
  }
  return "null";
}

// The JSON is built by hand as one line ending in a newline, with jsonField escaping each value.
// Parts are listed even after a stopped read, so a reader of the output checks "error" rather than
// assuming the list is whole; "error" is null unless the read left a failure.
std::string asJson(const libcore::PartCollection& parts, const PartshelfRead& read) {
  std::string json = "{\"version\": 2, \"kind\": " + kindJson(read) + ", \"parts\": [";
  for (int pos = 0; pos < parts.count(); ++pos) {
    const libcore::PartEntry& entry = parts.entry(pos);
    if (pos > 0) json += ", ";
    json += "{" + jsonField("key", libcore::PartCollection::keyFor(entry.id));
    json += ", " + jsonField("name", entry.name);
    json += ", " + jsonField("data", parts.dataOf(pos)) + "}";
  }
  return json + "], \"error\": " + (read.failure ? failureJson(*read.failure) : "null") + "}\n";
}

// shownText turns control characters into \xHH, so a name holding a line break still takes exactly
// one line.
std::string asLines(const libcore::PartCollection& parts) {
  std::string lines;
  for (const libcore::PartEntry& entry : parts.entries())
    lines += shownText(entry.name) + "\n";
  return lines;
}

}  // namespace

int runList(std::span<const std::string> args) {
  Arguments parsed;
  if (const auto done = parseCommand(kList, args, parsed)) return *done;

  // The reader fills both a document and a preview cache, so list builds both even though it never
  // shows previews.
  libcore::Document document{libcore::DataCheck{}};
  libcore::PreviewCache previews(document, preview::drawPartPreview);
  InputFile file(parsed.positionals[0]);
  const PartshelfRead read = readLikePartshelf(file, document, previews);
  // JSON is printed even when the file cannot be opened, so a script always gets an object with
  // kind null and the error. Plain output prints nothing in that case, because the message has
  // already gone to standard error.
  if (parsed.has("--json")) {
    printOut(asJson(document.parts(), read));
  } else if (read.status != kExitUsage) {
    printOut(asLines(document.parts()));
  }
  // The reader's status is the exit status: 0 for a completed read, 1 for refused or stopped, and
  // 2 when the file cannot be opened.
  return read.status;
}

}  // namespace cli
