// partshelf-cli render: the previews of a library's parts as picture files.
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "command.h"
#include "json_string.h"
#include "output.h"
#include "partshelf_read.h"
#include "png_image.h"
#include "preview/part_preview.h"
#include "render_folder.h"
#include "svg_image.h"
#include "toolkit/codepage.h"
#include "toolkit/folder_replacement.h"
#include "toolkit/text.h"

namespace cli {
namespace {

// The second field tells whether an option takes a value; --name-files is the only one that does
// not.
constexpr OptionSpec kOptions[] = {
    {"--ratio", true},    {"--out", true},    {"--part", true},
    {"--name-hex", true}, {"--format", true}, {"--name-files", false},
};

constexpr CommandSpec kRender{"render", R"(Usage: partshelf-cli render [OPTIONS] --out DIR FILE

Reads FILE as 'partshelf-cli list' does ("-" reads standard input) and writes
the 64 x 64 preview of each listed part into DIR as <position>.png, position
counted from 1 in list order, with DIR/manifest.json naming them:

  {"version": 1, "source": "a.lib", "ratio": 1, "format": "png",
   "pictures": [{"position": 1, "name": "R1", "key": "key_0",
                 "file": "1.png"}, ...]}

(A name holding bytes that no character decodes to, or a NUL, shows them as
U+FFFD and gets a twin field "name_hex" with its exact bytes as hex.)

DIR is replaced as a whole once every picture is written, so no picture of an
earlier run stays: it must be missing, empty, or an earlier render's (its
manifest.json and the pictures that names, nothing else), and the folder that
holds it must be writable. DIR keeps its owner, group and mode where the
system allows. A run that fails or is interrupted leaves DIR as it was.

  --ratio N       preview ratio, pixels per unit of the part's coordinates,
                  a whole number from 1 to 10 (default 1)
  --out DIR       the folder for the pictures
  --part NAME     only the part named NAME (its position stays that in the
                  list); a NAME that begins with "-" goes as --part=NAME;
                  give it more than once for more parts
  --name-hex HEX  the same for the part whose name is these bytes in code
                  page 932, as "name_hex" or 'list --json' gives them
  --format F      png (default) or svg: the same pixels, drawn as squares
                  that scale to any size
  --name-files    name the files <position>-<name>.png, the characters a
                  file name cannot hold ("/", control characters) as "_"

Exit status: 0 when the read completed and every picture was written; 1 when
the file was refused, the read stopped (nothing is written), there is no part
NAME, or a picture could not be written; 2 for a usage error or a file that
cannot be opened or read.
)",
                              kOptions, 1};

// The usage message for --ratio spells out "1 to 10", so it must change along with these bounds.
constexpr int kMinRatio = 1;
constexpr int kMaxRatio = 10;

// Accepts only a complete decimal integer within the bounds: "3" gives 3, while "3x", "", "+3" and
// "11" give nothing. from_chars refuses a leading plus or space, and end must reach the end of the
// text.
std::optional<std::int16_t> ratioFrom(const std::string& text) {
  int ratio = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ratio);
  if (error != std::errc() || end != text.data() + text.size() || ratio < kMinRatio ||
      ratio > kMaxRatio) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(ratio);
}

// position is 0-based; the file name and the manifest add 1 to it.
struct Picture {
  int position;  // 0-based in the collection
  std::string file;
};

// A part's name as a piece of a file name: UTF-8 without "/" or control characters, short
// enough that the whole name stays within the 255 bytes a file system allows.
std::string fileNamePiece(std::u16string_view name) {
  // 200 bytes leaves room for the position, the dash and the extension within 255.
  constexpr std::size_t kMostBytes = 200;
  std::string piece = toolkit::toUtf8(name);
  for (char& c : piece) {
    // Only ASCII bytes are replaced, so the multi-byte UTF-8 sequences stay whole.
    if (c == '/' || (static_cast<unsigned char>(c) < 0x20) || c == 0x7F) c = '_';
  }
  if (piece.size() > kMostBytes) {
    std::size_t end = kMostBytes;
    // Steps back over continuation bytes (10xxxxxx) so the cut falls at the start of a character;
    // if byte 200 is the second byte of a two-byte character, the cut moves to 199.
    while (end > 0 && (static_cast<unsigned char>(piece[end]) & 0xC0) == 0x80)
      --end;  // not inside a character
    piece.resize(end);
  }
  return piece;
}

std::string manifest(const libcore::PartCollection& parts, const std::vector<Picture>& pictures,
                     const std::string& source, std::int16_t ratio, std::string_view format) {
  // Standard input is written as the literal "-"; a real path goes through jsonPathField.
  std::string json =
      "{\"version\": 1, " +
      (source == "-" ? std::string("\"source\": \"-\"") : jsonPathField("source", source)) +
      ", \"ratio\": " + std::to_string(ratio) + ", \"format\": \"" + std::string(format) +
      "\", \"pictures\": [";
  for (const Picture& picture : pictures) {
    const libcore::PartEntry& entry = parts.entry(picture.position);
    // A comma goes before every entry but the first, which is recognised by its address.
    if (&picture != &pictures.front()) json += ", ";
    // key comes from the part's id through keyFor, not from its position.
    json += "{\"position\": " + std::to_string(picture.position + 1) + ", " +
            jsonField("name", entry.name) + ", " +
            jsonField("key", libcore::PartCollection::keyFor(entry.id)) +
            ", \"file\": " + jsonString(picture.file) + "}";
  }
  return json + "]}\n";
}

struct RenderRequest {
  std::string source;
  std::string out;
  std::int16_t ratio = 1;
  std::string_view format = "png";
  bool nameFiles = false;
};

// Writes the pictures and the manifest; returns the exit status for the writing.
int writePictures(const libcore::PartCollection& parts, libcore::PreviewCache& previews,
                  const std::vector<int>& positions, const RenderRequest& request) {
  // earlierRenderIn decides whether DIR may be replaced, and a refusal returns before any file is
  // made.
  const std::filesystem::path folder = toolkit::pathFromText(pathText(request.out));
  const EarlierRender earlier = earlierRenderIn(folder);
  if (earlier.refusal) return failWith(kExitFailed, shownPath(request.out), *earlier.refusal);
  // Pictures are added to the replacement and only commit replaces DIR, so every return before
  // commit leaves DIR unreplaced.
  toolkit::FolderReplacement replacement(folder, isRenderFileName);
  if (const std::string why = replacement.open(); !why.empty()) {
    return failWith(kExitFailed, shownPath(request.out),
                    "no new folder can be made beside it (" + why +
                        "); the pictures replace the folder as a whole, which needs the right to "
                        "write in the folder that holds it");
  }
  std::vector<Picture> pictures;
  pictures.reserve(positions.size());
  // Position 0, with --name-files and a part named R1, gives "1-R1.png".
  for (const int pos : positions) {
    std::string file = std::to_string(pos + 1);
    if (request.nameFiles) file += "-" + fileNamePiece(parts.entry(pos).name);
    file += "." + std::string(request.format);
    const toolkit::PreviewImage* image = previews.previewOf(pos);
    // A missing preview and an encoder that returns nothing both count as a picture that cannot be
    // made, and the run stops there.
    const std::string bytes =
        !image ? std::string() : (request.format == "svg" ? encodeSvg(*image) : encodePng(*image));
    if (bytes.empty()) {
      return failWith(kExitFailed, shownPath(request.out), file + ": picture cannot be made");
    }
    if (const std::string why = replacement.add(file, bytes); !why.empty()) {
      return failWith(kExitFailed, shownPath(request.out), file + ": " + why);
    }
    pictures.push_back({pos, std::move(file)});
  }
  // The manifest is added last, once every picture has been written, and lists only those
  // pictures.
  const std::string json = manifest(parts, pictures, request.source, request.ratio, request.format);
  if (const std::string why = replacement.add(std::string(kManifest), json); !why.empty()) {
    return failWith(kExitFailed, shownPath(request.out), std::string(kManifest) + ": " + why);
  }
  // commit is given the files that earlierRenderIn found in the earlier render.
  if (const std::string why = replacement.commit(earlier.files); !why.empty()) {
    return failWith(kExitFailed, shownPath(request.out), "folder cannot be replaced: " + why);
  }
  // A non-empty leftOver means the new folder is in place but the old one stayed; this is only a
  // warning, and the status stays kExitOk.
  if (!replacement.leftOver().empty()) {
    printErr("partshelf-cli: " + shownPath(request.out) +
             ": warning: the earlier folder could not be removed (it holds files the earlier "
             "render did not make, or files that cannot be removed); it is " +
             toolkit::toUtf8(toolkit::textFromPath(replacement.leftOver())) + "\n");
  }
  return kExitOk;
}

// The names asked for with --part and --name-hex, as the collection holds them; nothing for a
// --name-hex that is not hex.
std::optional<std::vector<std::u16string>> namesAskedFor(const Arguments& parsed) {
  // --part values are taken as UTF-8 and --name-hex bytes are decoded as code page 932, so both
  // compare with the names the collection holds.
  std::vector<std::u16string> names;
  if (parsed.has("--part")) {
    for (const std::string& name : parsed.values("--part"))
      names.push_back(toolkit::fromUtf8(name));
  }
  if (parsed.has("--name-hex")) {
    for (const std::string& hex : parsed.values("--name-hex")) {
      const std::optional<std::string> bytes = bytesOfHex(hex);
      // A single value that is not hex rejects the whole request.
      if (!bytes) return std::nullopt;
      names.push_back(toolkit::decodeCp932(*bytes));
    }
  }
  return names;
}

// The positions to render, in list order: every part, or those named. The first name that no
// part has is given back instead.
std::vector<int> positionsToRender(const libcore::PartCollection& parts,
                                   const std::vector<std::u16string>& names,
                                   std::optional<std::u16string>& missing) {
  std::vector<int> positions;
  // A name given twice is wanted once, and positions follow list order, not the order of the
  // options.
  std::unordered_set<std::u16string> wanted(names.begin(), names.end());
  std::unordered_set<std::u16string> found;
  for (int pos = 0; pos < parts.count(); ++pos) {
    // With no names given, every part is rendered.
    if (names.empty() || wanted.contains(parts.entry(pos).name)) {
      positions.push_back(pos);
      found.insert(parts.entry(pos).name);
    }
  }
  // Names are checked in the order given, so with only R1 present, --part R1 --part X --part Y
  // reports X.
  for (const std::u16string& name : names) {
    if (!found.contains(name)) {
      missing = name;
      break;
    }
  }
  return positions;
}

}  // namespace

int runRender(std::span<const std::string> args) {
  Arguments parsed;
  // When parseCommand returns a value, the command ends with that status.
  if (const auto done = parseCommand(kRender, args, parsed)) return *done;
  if (!parsed.has("--out")) return failUsage(kRender.name, "missing option '--out DIR'");
  RenderRequest request{parsed.positionals[0], parsed.value("--out")};
  request.nameFiles = parsed.has("--name-files");
  if (parsed.has("--ratio")) {
    const auto given = ratioFrom(parsed.value("--ratio"));
    if (!given) {
      return failUsage(kRender.name, "--ratio must be a whole number from 1 to 10, not '" +
                                         parsed.value("--ratio") + "'");
    }
    request.ratio = *given;
  }
  const std::optional<std::vector<std::u16string>> names = namesAskedFor(parsed);
  if (!names) {
    return failUsage(kRender.name,
                     "--name-hex takes the bytes of a name as hex digits, two a byte");
  }
  // "-" names standard input for FILE, but it is refused for --out because the output is a folder.
  if (request.out == "-") {
    return failUsage(kRender.name,
                     "--out takes a folder; the pictures cannot go to standard output");
  }
  if (parsed.has("--format")) {
    const std::string& format = parsed.value("--format");
    if (format != "png" && format != "svg") {
      return failUsage(kRender.name, "--format must be png or svg, not '" + format + "'");
    }
    // A literal is assigned so that the string_view does not point into parsed.
    request.format = format == "png" ? "png" : "svg";
  }

  libcore::Document document{libcore::DataCheck{}};
  // Previews are drawn at the chosen ratio while the file is read, so the ratio must be settled
  // before readLikePartshelf runs.
  libcore::PreviewCache previews(document, preview::drawPartPreview, request.ratio);
  InputFile file(request.source);
  const PartshelfRead read = readLikePartshelf(file, document, previews);
  const libcore::PartCollection& parts = document.parts();
  // A refused file (kind unknown) has no parts to show, and a read that stopped is a failed run:
  // DIR stays as it was.
  if (read.status != kExitOk || read.report.kind == libcore::FileKind::Unknown) {
    return read.status;
  }
  std::optional<std::u16string> missing;
  // names holds a value here, because its absence returned earlier.
  const std::vector<int> positions = positionsToRender(parts, *names, missing);
  if (missing) {
    return failWith(kExitFailed, file.shown(),
                    "no part named \"" + shownText(*missing) + "\"; nothing written");
  }
  // Nothing is written unless every name asked for was found.
  return writePictures(parts, previews, positions, request);
}

}  // namespace cli
