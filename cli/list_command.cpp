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

constexpr OptionSpec kOptions[] = {{"--json", false}};

constexpr CommandSpec kList{"list", R"(Usage: partshelf-cli list [--json] FILE

Lists the parts of FILE as partshelf's Open reads it (a board file as if its
prompt were answered OK): one name per line, in list order.

  --json   print one JSON object instead:
           {"kind": "library"|"board"|null,
            "parts": [{"key": "key_0", "name": "...", "data": "..."}, ...],
            "error": null|"not-a-library"|"read-error"}
           data keeps its CR LF line ends (as \r\n); kind is null when the
           file was refused.

Exit status: 0 when the read completed; 1 when the file was refused or the
read stopped (the parts read before the stop are still listed, partshelf's
message goes to standard error); 2 for a usage error or a file that cannot be
opened.
)",
                            kOptions, 1};

std::string kindJson(const libcore::ReadReport& report) {
  if (report.outcome == libcore::ReadOutcome::NotALibrary) return "null";
  switch (report.kind) {
    case libcore::FileKind::Library:
      return "\"library\"";
    case libcore::FileKind::Board:
      return "\"board\"";
    case libcore::FileKind::Unknown:
      break;
  }
  return "null";
}

std::string errorJson(const libcore::ReadReport& report) {
  switch (report.outcome) {
    case libcore::ReadOutcome::NotALibrary:
      return "\"not-a-library\"";
    case libcore::ReadOutcome::ReadError:
      return "\"read-error\"";
    case libcore::ReadOutcome::Read:
    case libcore::ReadOutcome::BoardDeclined:
      break;
  }
  return "null";
}

std::string asJson(const libcore::PartCollection& parts, const libcore::ReadReport& report) {
  std::string json = "{\"kind\": " + kindJson(report) + ", \"parts\": [";
  for (int pos = 0; pos < parts.count(); ++pos) {
    const libcore::PartEntry& entry = parts.entry(pos);
    if (pos > 0) json += ", ";
    json += "{\"key\": " + jsonString(libcore::PartCollection::keyFor(entry.slot));
    json += ", \"name\": " + jsonString(entry.name);
    json += ", \"data\": " + jsonString(parts.dataOf(pos)) + "}";
  }
  json += "], \"error\": " + errorJson(report) + "}\n";
  return json;
}

std::string asLines(const libcore::PartCollection& parts) {
  std::string lines;
  for (const libcore::PartEntry& entry : parts.entries())
    lines += toolkit::toUtf8(entry.name) + "\n";
  return lines;
}

}  // namespace

int runList(std::span<const std::string> args) {
  Arguments parsed;
  if (const auto done = parseCommand(kList, args, parsed)) return *done;

  libcore::PartCollection parts(preview::drawPartPreview);
  libcore::ReadReport report;
  const int status = readLikePartshelf(parsed.positionals[0], 1, parts, report);
  if (status == kExitUsage) return status;
  printOut(parsed.has("--json") ? asJson(parts, report) : asLines(parts));
  return status;
}

}  // namespace cli
