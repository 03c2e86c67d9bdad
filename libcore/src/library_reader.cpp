#include "libcore/library_reader.h"

#include <algorithm>
#include <limits>
#include <string>

#include "toolkit/codepage.h"
#include "toolkit/file_system.h"
#include "toolkit/library_format.h"
#include "toolkit/text.h"

namespace libcore {
namespace {

using namespace toolkit::library_format;

// The counters of parts and of unnamed parts are signed 16-bit numbers.
constexpr std::int16_t kMaxCount = std::numeric_limits<std::int16_t>::max();
// The text cursor is a 1-based signed 32-bit position, and a byte never decodes to more than one
// UTF-16 unit, so a file of this many bytes is the longest it can walk.
constexpr std::size_t kMaxFileBytes = std::numeric_limits<std::int32_t>::max() - 1;

ReadReport readError(FileKind kind, ReadFailure failure, toolkit::FileStatus status = {}) {
  return ReadReport{ReadOutcome::ReadError, kind, failure, status};
}

}  // namespace

ReadReport readLibraryFile(Document& document, std::u16string_view path, PreviewCache& previews,
                           const std::function<bool()>& confirmBoardFile) {
  // The path may view the document's own file, which the next line replaces.
  const std::filesystem::path file = toolkit::pathFromText(path);
  document.beginRead(std::u16string(path));

  // Taken before the read, so that a change made while it reads counts as a change.
  DocumentSource source{FileKind::Unknown, true, 0, FileSnapshot::of(file)};
  std::u16string decoded;
  {
    // The raw bytes go as soon as they are decoded: a library may run to tens of megabytes.
    const toolkit::ReadResult contents = toolkit::readWholeFile(file, kMaxFileBytes);
    if (contents.error == toolkit::FileError::TooLarge) {
      return readError(FileKind::Unknown, ReadFailure::TooLarge, contents.error);
    }
    if (contents.error != toolkit::FileError::None) {
      return readError(FileKind::Unknown, ReadFailure::Unreadable, contents.error);
    }
    if (contents.bytes.empty()) return readError(FileKind::Unknown, ReadFailure::Empty);
    source.snapshot.setContent(contents.bytes);
    decoded = toolkit::decodeCp932(contents.bytes);
  }

  const Start start = findStart(decoded);
  if (start.kind == Start::Kind::None) {
    ReadReport report{ReadOutcome::NotALibrary};
    report.classicLibrary = decoded.find(kClassicHeader) != std::u16string::npos;
    return report;
  }
  const FileKind kind = start.kind == Start::Kind::Library ? FileKind::Library : FileKind::Board;
  if (kind == FileKind::Board) {
    // Only the grouped parts of a board are read: the board itself is more than the document.
    document.setSource({kind, false, 0, source.snapshot});
    if (!confirmBoardFile || !confirmBoardFile())
      return ReadReport{ReadOutcome::BoardDeclined, kind};
  }
  source.kind = kind;
  source.readWhole = kind == FileKind::Library;

  // The document keeps the text: the parts' data stay pieces of it.
  const std::u16string_view text = document.keepReadText(std::move(decoded));
  BlockWalker blocks(text, start.at);
  std::int16_t partCount = 0;
  const Document::Batch batch(document);
  const std::function<RenderError(PartId, std::u16string_view)> draw =
      [&previews](PartId id, std::u16string_view data) { return previews.draw(id, data); };
  // The source is set however the read ends; a stop means the file holds more than was read.
  const auto stop = [&](ReadFailure failure, RenderError error, const Block& block) {
    source.readWhole = false;
    source.partsRead = document.count();
    document.setSource(source);
    document.readStopped();
    ReadReport report = readError(kind, failure);
    report.renderError = error;
    report.partsRead = document.count();
    report.stopPart = block.partName();
    report.stopLine = LineCounter<char16_t>(text).lineAt(block.start);
    return report;
  };
  while (const std::optional<Block> block = blocks.next()) {
    if (block->unnamedNumber > kMaxCount) return stop(ReadFailure::TooManyParts, {}, *block);
    const std::u16string unnamed = block->unnamedNumber != 0 ? block->partName() : u"";
    const std::u16string_view name = block->unnamedNumber != 0 ? unnamed : block->name;
    if (const RenderError error = document.addReadPart(name, block->data, draw);
        error != RenderError::None) {
      return stop(ReadFailure::BadPart, error, *block);
    }
    if (partCount == kMaxCount) return stop(ReadFailure::TooManyParts, {}, *block);
    ++partCount;
  }
  ReadReport report{ReadOutcome::Read, kind};
  // Parts that partshelf1 reads in the text passed over would be lost by a save: the file counts
  // as not read whole, and the report says where the first one is.
  if (!blocks.unread().empty()) {
    source.readWhole = false;
    report.unreadLine = LineCounter<char16_t>(text).lineAt(blocks.unread().front().at);
  }
  source.partsRead = document.count();
  document.setSource(std::move(source));
  return report;
}

bool ReadReport::refused() const {
  return outcome == ReadOutcome::NotALibrary ||
         (outcome == ReadOutcome::ReadError &&
          (failure == ReadFailure::Unreadable || failure == ReadFailure::Empty ||
           failure == ReadFailure::TooLarge));
}

}  // namespace libcore
