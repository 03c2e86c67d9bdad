// partshelf-cli render: the previews of a library's parts as PNG files.
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>

#include "command.h"
#include "output.h"
#include "partshelf_read.h"
#include "png_image.h"
#include "preview/part_preview.h"
#include "toolkit/text.h"

namespace cli {
namespace {

constexpr OptionSpec kOptions[] = {{"--ratio", true}, {"--out", true}};

constexpr CommandSpec kRender{"render", R"(Usage: partshelf-cli render [--ratio N] --out DIR FILE

Reads FILE as 'partshelf-cli list' does and writes the 64 x 64 preview of each
listed part as DIR/<position>.png, position counted from 1 in list order.
DIR is created when missing; files of the same names are replaced.

  --ratio N   preview ratio, pixels per unit of the part's coordinates,
              a whole number from 1 to 10 (default 1)
  --out DIR   the folder for the pictures

Exit status: 0 when the read completed and every picture was written; 1 when
the file was refused, the read stopped (the parts read before the stop are
still written) or a picture could not be written; 2 for a usage error or a
file that cannot be opened.
)",
                              kOptions, 1};

constexpr int kMinRatio = 1;
constexpr int kMaxRatio = 10;

std::optional<std::int16_t> ratioFrom(const std::string& text) {
  int ratio = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ratio);
  if (error != std::errc() || end != text.data() + text.size() || ratio < kMinRatio ||
      ratio > kMaxRatio) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(ratio);
}

// Writes the previews; returns the exit status for the writing.
int writePictures(const libcore::PartCollection& parts, const std::string& folderArgument) {
  const std::filesystem::path folder = toolkit::pathFromText(pathText(folderArgument));
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder)) {
    return failWith(kExitFailed, shownPath(folderArgument), "folder cannot be created");
  }
  for (int pos = 0; pos < parts.count(); ++pos) {
    const std::filesystem::path file = folder / (std::to_string(pos + 1) + ".png");
    const toolkit::PreviewImage* image = parts.iconOf(pos);
    const std::string png = image ? encodePng(*image) : std::string();
    if (png.empty()) {
      return failWith(kExitFailed, shownPath(file.native()), "picture cannot be made");
    }
    if (const toolkit::FileError written = toolkit::writeFileAtomically(file, png);
        written != toolkit::FileError::None) {
      return failWith(kExitFailed, shownPath(file.native()), describe(written));
    }
  }
  return kExitOk;
}

}  // namespace

int runRender(std::span<const std::string> args) {
  Arguments parsed;
  if (const auto done = parseCommand(kRender, args, parsed)) return *done;
  if (!parsed.has("--out")) return failUsage(kRender.name, "missing option '--out DIR'");
  std::int16_t ratio = 1;
  if (parsed.has("--ratio")) {
    const auto given = ratioFrom(parsed.value("--ratio"));
    if (!given) {
      return failUsage(kRender.name, "--ratio must be a whole number from 1 to 10, not '" +
                                         parsed.value("--ratio") + "'");
    }
    ratio = *given;
  }

  libcore::PartCollection parts(preview::drawPartPreview);
  libcore::ReadReport report;
  const int status = readLikePartshelf(parsed.positionals[0], ratio, parts, report);
  // A refused file (kind unknown) has no parts to show.
  if (status == kExitUsage || report.kind == libcore::FileKind::Unknown) return status;
  const int written = writePictures(parts, parsed.value("--out"));
  return written != kExitOk ? written : status;
}

}  // namespace cli
