#include "libcore/library_reader.h"

#include <limits>
#include <string>

#include "libcore/text_scanner.h"
#include "library_format.h"
#include "toolkit/codepage.h"
#include "toolkit/file_system.h"
#include "toolkit/text.h"

namespace libcore {
namespace {

using namespace library_format;

constexpr std::u16string_view kBoardMarker = u"[DrawItems]";
constexpr std::u16string_view kUnnamedPart = u"名称未設定";
// The counters of parts and of unnamed parts are signed 16-bit numbers.
constexpr std::int16_t kMaxCount = std::numeric_limits<std::int16_t>::max();
// The text cursor is a 1-based signed 32-bit position, and a byte never decodes to more than one
// UTF-16 unit, so a file of this many bytes is the longest it can walk.
constexpr std::size_t kMaxFileBytes = std::numeric_limits<std::int32_t>::max() - 1;

ReadReport readError(FileKind kind, ReadFailure failure,
                     RenderError renderError = RenderError::None) {
  return ReadReport{ReadOutcome::ReadError, kind, failure, renderError};
}

}  // namespace

ReadReport readLibraryFile(PartCollection& parts, std::u16string_view path, std::int16_t ratio,
                           const std::function<bool()>& confirmBoardFile) {
  // The path may view the collection's own current file, which the next line replaces.
  const std::filesystem::path file = toolkit::pathFromText(path);
  parts.setCurrentFile(std::u16string(path));
  parts.clearLibrary();

  std::u16string decoded;
  {
    // The raw bytes go as soon as they are decoded: a library may run to tens of megabytes.
    const toolkit::ReadResult contents = toolkit::readWholeFile(file, kMaxFileBytes);
    if (contents.error == toolkit::FileError::TooLarge) {
      return readError(FileKind::Unknown, ReadFailure::TooLarge);
    }
    if (contents.error != toolkit::FileError::None) {
      return readError(FileKind::Unknown, ReadFailure::Unreadable);
    }
    if (contents.bytes.empty()) return readError(FileKind::Unknown, ReadFailure::Empty);
    decoded = toolkit::decodeCp932(contents.bytes);
  }

  FileKind kind = FileKind::Library;
  std::size_t start = decoded.find(std::u16string(kHeader) + std::u16string(kLineEnd));
  if (start == std::u16string::npos) {
    start = decoded.find(kBoardMarker);
    if (start == std::u16string::npos) return ReadReport{ReadOutcome::NotALibrary};
    kind = FileKind::Board;
    if (!confirmBoardFile || !confirmBoardFile())
      return ReadReport{ReadOutcome::BoardDeclined, kind};
  }

  // The collection keeps the text: the parts' data stay pieces of it.
  const std::u16string_view text = parts.keepReadText(std::move(decoded));
  MarkerCursor cursor;
  cursor.readUntil(u"", text, false, static_cast<std::int32_t>(start + 1));
  std::int16_t partCount = 0;
  std::int16_t unnamedCount = 0;
  const PartCollection::Batch batch(parts);
  // A block ends the read when no "GROUP:" follows, or when one follows its "ENDGR:" directly.
  while (!cursor.readUntil(kGroupStart, text, false, 0).empty()) {
    std::u16string_view name = cursor.readUntil(kLineEnd, text, false, 0);
    std::u16string unnamed;
    if (name.empty()) {
      if (unnamedCount == kMaxCount) return readError(kind, ReadFailure::TooManyParts);
      ++unnamedCount;
      unnamed = std::u16string(kUnnamedPart) + toolkit::decimal(unnamedCount);
      name = unnamed;
    }
    const std::u16string_view data = cursor.readUntil(kGroupEnd, text, true, 0);
    if (const RenderError error = parts.addReadPart(name, data, ratio);
        error != RenderError::None) {
      return readError(kind, ReadFailure::BadPart, error);
    }
    if (partCount == kMaxCount) return readError(kind, ReadFailure::TooManyParts);
    ++partCount;
  }
  parts.setModified(false);
  return ReadReport{ReadOutcome::Read, kind};
}

}  // namespace libcore
