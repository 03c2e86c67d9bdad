// partshelf-cli render: the previews of a library's parts as picture files.
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "command.h"
#include "json_string.h"
#include "output.h"
#include "partshelf_read.h"
#include "png_image.h"
#include "preview/part_preview.h"
#include "svg_image.h"
#include "toolkit/folder_replacement.h"
#include "toolkit/text.h"

namespace cli {
namespace {

constexpr OptionSpec kOptions[] = {
    {"--ratio", true},  {"--out", true},         {"--part", true},
    {"--format", true}, {"--name-files", false},
};

constexpr CommandSpec kRender{"render", R"(Usage: partshelf-cli render [OPTIONS] --out DIR FILE

Reads FILE as 'partshelf-cli list' does ("-" reads standard input) and writes
the 64 x 64 preview of each listed part into DIR as <position>.png, position
counted from 1 in list order, with DIR/manifest.json naming them:

  {"version": 1, "source": "a.lib", "ratio": 1, "format": "png",
   "pictures": [{"position": 1, "name": "R1", "key": "key_0",
                 "file": "1.png"}, ...]}

(A name holding bytes that no character decodes to shows them as U+FFFD and
gets a twin field "name_hex" with its exact bytes as hex.)

DIR is replaced as a whole once every picture is written, so no picture of an
earlier run stays: it must be missing, empty, or hold only pictures and a
manifest (an earlier render), and the folder that holds it must be writable.
A run that fails leaves DIR as it was.

  --ratio N       preview ratio, pixels per unit of the part's coordinates,
                  a whole number from 1 to 10 (default 1)
  --out DIR       the folder for the pictures
  --part NAME     only the part named NAME (its position stays that in the
                  list); a NAME that begins with "-" goes as --part=NAME
  --format F      png (default) or svg: the same pixels, drawn as squares
                  that scale to any size
  --name-files    name the files <position>-<name>.png, the characters a
                  file name cannot hold ("/", control characters) as "_"

Exit status: 0 when the read completed and every picture was written; 1 when
the file was refused, the read stopped (the parts read before the stop are
still written), there is no part NAME, or a picture could not be written; 2
for a usage error or a file that cannot be opened.
)",
                              kOptions, 1};

constexpr int kMinRatio = 1;
constexpr int kMaxRatio = 10;
constexpr std::string_view kManifest = "manifest.json";

std::optional<std::int16_t> ratioFrom(const std::string& text) {
  int ratio = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ratio);
  if (error != std::errc() || end != text.data() + text.size() || ratio < kMinRatio ||
      ratio > kMaxRatio) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(ratio);
}

struct Picture {
  int position;  // 0-based in the collection
  std::string file;
};

// A part's name as a piece of a file name: UTF-8 without "/" or control characters, short
// enough that the whole name stays within the 255 bytes a file system allows.
std::string fileNamePiece(std::u16string_view name) {
  constexpr std::size_t kMostBytes = 200;
  std::string piece = toolkit::toUtf8(name);
  for (char& c : piece) {
    if (c == '/' || (static_cast<unsigned char>(c) < 0x20) || c == 0x7F) c = '_';
  }
  if (piece.size() > kMostBytes) {
    std::size_t end = kMostBytes;
    while (end > 0 && (static_cast<unsigned char>(piece[end]) & 0xC0) == 0x80)
      --end;  // not inside a character
    piece.resize(end);
  }
  return piece;
}

// Why DIR cannot be replaced by a new set of pictures, or nothing: it may hold only what a
// render writes, so that no other file is lost with it.
std::optional<std::string> whyNotReplaceable(const std::filesystem::path& folder) {
  std::error_code error;
  const auto status = std::filesystem::symlink_status(folder, error);
  if (!std::filesystem::exists(status)) return std::nullopt;
  if (std::filesystem::is_symlink(status)) {
    return "is a symbolic link; give the folder it points to";
  }
  if (!std::filesystem::is_directory(status)) return "is not a folder";
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::filesystem::path name = entry.path().filename();
    if (entry.is_directory(error) && !entry.is_symlink(error)) {
      return "holds folders; give a new or empty folder, or one of an earlier render";
    }
    if (name != kManifest && name.extension() != ".png" && name.extension() != ".svg") {
      return "holds files other than pictures; give a new or empty folder, or one of an "
             "earlier render";
    }
  }
  if (error) return "cannot be listed";
  return std::nullopt;
}

std::string manifest(const libcore::PartCollection& parts, const std::vector<Picture>& pictures,
                     const std::string& source, std::int16_t ratio, std::string_view format) {
  std::string json =
      "{\"version\": 1, " +
      (source == "-" ? std::string("\"source\": \"-\"") : jsonPathField("source", source)) +
      ", \"ratio\": " + std::to_string(ratio) + ", \"format\": \"" + std::string(format) +
      "\", \"pictures\": [";
  for (const Picture& picture : pictures) {
    const libcore::PartEntry& entry = parts.entry(picture.position);
    if (&picture != &pictures.front()) json += ", ";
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
  const std::filesystem::path folder = toolkit::pathFromText(pathText(request.out));
  if (const auto why = whyNotReplaceable(folder)) {
    return failWith(kExitFailed, shownPath(request.out), *why);
  }
  toolkit::FolderReplacement replacement(folder);
  if (const std::string why = replacement.open(); !why.empty()) {
    return failWith(kExitFailed, shownPath(request.out),
                    "no new folder can be made beside it (" + why +
                        "); the pictures replace the folder as a whole, which needs the right to "
                        "write in the folder that holds it");
  }
  std::vector<Picture> pictures;
  pictures.reserve(positions.size());
  for (const int pos : positions) {
    std::string file = std::to_string(pos + 1);
    if (request.nameFiles) file += "-" + fileNamePiece(parts.entry(pos).name);
    file += "." + std::string(request.format);
    const toolkit::PreviewImage* image = previews.previewOf(pos);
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
  const std::string json = manifest(parts, pictures, request.source, request.ratio, request.format);
  if (const std::string why = replacement.add(std::string(kManifest), json); !why.empty()) {
    return failWith(kExitFailed, shownPath(request.out), std::string(kManifest) + ": " + why);
  }
  if (const std::string why = replacement.commit(); !why.empty()) {
    return failWith(kExitFailed, shownPath(request.out), "folder cannot be replaced: " + why);
  }
  if (!replacement.leftOver().empty()) {
    printErr("partshelf-cli: " + shownPath(request.out) +
             ": warning: the pictures of the earlier run could not all be removed; they are in " +
             toolkit::toUtf8(toolkit::textFromPath(replacement.leftOver())) + "\n");
  }
  return kExitOk;
}

// The positions to render: every part, or the one named.
std::optional<std::vector<int>> positionsToRender(const libcore::PartCollection& parts,
                                                  const Arguments& parsed) {
  std::vector<int> positions;
  if (!parsed.has("--part")) {
    for (int pos = 0; pos < parts.count(); ++pos)
      positions.push_back(pos);
    return positions;
  }
  const std::u16string name = toolkit::fromUtf8(parsed.value("--part"));
  for (int pos = 0; pos < parts.count(); ++pos) {
    if (parts.entry(pos).name == name) return std::vector<int>{pos};
  }
  return std::nullopt;
}

}  // namespace

int runRender(std::span<const std::string> args) {
  Arguments parsed;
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
  if (parsed.has("--format")) {
    const std::string& format = parsed.value("--format");
    if (format != "png" && format != "svg") {
      return failUsage(kRender.name, "--format must be png or svg, not '" + format + "'");
    }
    request.format = format == "png" ? "png" : "svg";
  }

  libcore::Document document{libcore::DataCheck{}};
  libcore::PreviewCache previews(document, preview::drawPartPreview, request.ratio);
  InputFile file(request.source);
  const PartshelfRead read = readLikePartshelf(file, document, previews);
  const libcore::PartCollection& parts = document.parts();
  // A refused file (kind unknown) has no parts to show.
  if (read.status == kExitUsage || read.report.kind == libcore::FileKind::Unknown) {
    return read.status;
  }
  const auto positions = positionsToRender(parts, parsed);
  if (!positions) {
    return failWith(kExitFailed, file.shown(),
                    "no part named \"" + parsed.value("--part") + "\"; nothing written");
  }
  const int written = writePictures(parts, previews, *positions, request);
  return written != kExitOk ? written : read.status;
}

}  // namespace cli
