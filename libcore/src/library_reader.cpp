#include "libcore/library_reader.h"

#include <algorithm>
#include <limits>
#include <string>

#include "libcore/text_scanner.h"
#include "toolkit/codepage.h"
#include "toolkit/file_system.h"
#include "toolkit/library_format.h"
#include "toolkit/text.h"

namespace libcore {
namespace {

using namespace toolkit::library_format;

constexpr std::u16string_view kUnnamedPart = u"名称未設定";
// The counters of parts and of unnamed parts are signed 16-bit numbers.
constexpr std::int16_t kMaxCount = std::numeric_limits<std::int16_t>::max();
// The text cursor is a 1-based signed 32-bit position, and a byte never decodes to more than one
// UTF-16 unit, so a file of this many bytes is the longest it can walk.
constexpr std::size_t kMaxFileBytes = std::numeric_limits<std::int32_t>::max() - 1;

ReadReport readError(FileKind kind, ReadFailure failure, toolkit::FileStatus status = {}) {
  return ReadReport{ReadOutcome::ReadError, kind, failure, status};
}

// A read that stopped at the part whose "GROUP:" ends just before cursor (1-based).
ReadReport stoppedAt(FileKind kind, ReadFailure failure, RenderError renderError,
                     std::u16string_view text, std::int32_t cursor, std::u16string_view name,
                     int partsRead) {
  ReadReport report = readError(kind, failure);
  report.renderError = renderError;
  report.partsRead = partsRead;
  report.stopPart = name;
  const std::u16string_view before = text.substr(0, static_cast<std::size_t>(cursor) - 1);
  report.stopLine = 1 + static_cast<int>(std::count(before.begin(), before.end(), u'\n'));
  return report;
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

  FileKind kind = FileKind::Library;
  std::size_t start = decoded.find(std::u16string(kHeader) + std::u16string(kLineEnd));
  if (start == std::u16string::npos) {
    start = decoded.find(kBoardHeader);
    if (start == std::u16string::npos) {
      ReadReport report{ReadOutcome::NotALibrary};
      report.classicLibrary = decoded.find(kClassicHeader) != std::u16string::npos;
      return report;
    }
    kind = FileKind::Board;
    // Only the grouped parts of a board are read: the board itself is more than the document.
    document.setSource({kind, false, 0, source.snapshot});
    if (!confirmBoardFile || !confirmBoardFile())
      return ReadReport{ReadOutcome::BoardDeclined, kind};
  }
  source.kind = kind;
  source.readWhole = kind == FileKind::Library;

  // The document keeps the text: the parts' data stay pieces of it.
  const std::u16string_view text = document.keepReadText(std::move(decoded));
  MarkerCursor cursor;
  cursor.readUntil(u"", text, false, static_cast<std::int32_t>(start + 1));
  std::int16_t partCount = 0;
  std::int16_t unnamedCount = 0;
  const Document::Batch batch(document);
  const std::function<RenderError(PartId, std::u16string_view)> draw =
      [&previews](PartId id, std::u16string_view data) { return previews.draw(id, data); };
  // The source is set however the read ends; a stop means the file holds more than was read.
  const auto stop = [&](ReadFailure failure, RenderError error, std::int32_t groupEnd,
                        std::u16string_view name) {
    source.readWhole = false;
    source.partsRead = document.count();
    document.setSource(source);
    document.readStopped();
    return stoppedAt(kind, failure, error, text, groupEnd, name, document.count());
  };
  // A block ends the read when no "GROUP:" follows, or when one follows its "ENDGR:" directly.
  while (!cursor.readUntil(kGroupStart, text, false, 0).empty()) {
    const std::int32_t groupEnd = cursor.cursor();
    std::u16string_view name = cursor.readUntil(kLineEnd, text, false, 0);
    std::u16string unnamed;
    if (name.empty()) {
      if (unnamedCount == kMaxCount)
        return stop(ReadFailure::TooManyParts, RenderError::None, groupEnd, name);
      ++unnamedCount;
      unnamed = std::u16string(kUnnamedPart) + toolkit::decimal(unnamedCount);
      name = unnamed;
    }
    const std::u16string_view data = cursor.readUntil(kGroupEnd, text, true, 0);
    if (const RenderError error = document.addReadPart(name, data, draw);
        error != RenderError::None) {
      return stop(ReadFailure::BadPart, error, groupEnd, name);
    }
    if (partCount == kMaxCount)
      return stop(ReadFailure::TooManyParts, RenderError::None, groupEnd, name);
    ++partCount;
  }
  source.partsRead = document.count();
  document.setSource(std::move(source));
  return ReadReport{ReadOutcome::Read, kind};
}

bool ReadReport::refused() const {
  return outcome == ReadOutcome::NotALibrary ||
         (outcome == ReadOutcome::ReadError &&
          (failure == ReadFailure::Unreadable || failure == ReadFailure::Empty ||
           failure == ReadFailure::TooLarge));
}

}  // namespace libcore
