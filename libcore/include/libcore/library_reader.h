#pragma once
// Reads a library file, or the grouped parts of a board file, into a document.
#include <functional>
#include <string>
#include <string_view>

#include "libcore/document.h"
#include "libcore/preview_cache.h"
#include "libcore/render_error.h"
#include "toolkit/file_system.h"

namespace libcore {

enum class ReadOutcome {
  Read,           // every part was read; the document is unmodified
  NotALibrary,    // neither "[Libraries]" + CR LF nor "[DrawItems]" in the file
  BoardDeclined,  // a board file, and the user did not want its groups read
  ReadError,      // the file could not be read, or a part could not be taken (see failure)
};

enum class ReadFailure {
  None,
  Unreadable,    // missing, not a regular file, or a read error
  Empty,         // zero length
  TooLarge,      // longer than the 32-bit text cursor can walk
  BadPart,       // a part's preview could not be made (renderError says why)
  TooManyParts,  // the part or unnamed-part counter would pass 32767
};

struct ReadReport {
  ReadOutcome outcome = ReadOutcome::ReadError;
  FileKind kind = FileKind::Unknown;
  ReadFailure failure = ReadFailure::None;
  // Unreadable, TooLarge: what the file system said.
  toolkit::FileStatus fileStatus = {};
  RenderError renderError = RenderError::None;
  // NotALibrary: the file has partshelf1's "[Library]" header.
  bool classicLibrary = false;
  // BadPart, TooManyParts: the part the read stopped at, its name and the line of its "GROUP:"
  // (1-based), after partsRead parts were read.
  int partsRead = 0;
  std::u16string stopPart = {};
  int stopLine = 0;
  // Read: the line of the first part that partshelf1 reads in the file and this read passed over
  // (before the header, "group:" in another letter case, the rest of a part cut at an "ENDGR:"
  // inside a line), 0 when there is none. A save would lose such parts, so the document then
  // counts as not read whole.
  int unreadLine = 0;

  // Nothing of the file was read: it was refused before any part (not a library, empty, not
  // readable), so the document has nothing to do with it.
  bool refused() const;
};

// Empties the document, ties it to path and reads the file's parts into it, each drawn into
// previews (the cache of this document) as it is read. The file is read and decoded in one piece.
// A library starts at the first "[Libraries]" followed by CR LF; otherwise a file holding
// "[DrawItems]" is a board file, read from there on when confirmBoardFile() returns true (an
// empty function declines). Each block after that becomes a part, as
// toolkit::library_format::BlockWalker finds them; a nameless one is called "名称未設定" + a
// running number. On success the document equals its file. On a read error the parts read before it
// stay, and the document differs from the file once it holds any. The document's source tells what
// was read of the file and what the file was before it was read.
ReadReport readLibraryFile(Document& document, std::u16string_view path, PreviewCache& previews,
                           const std::function<bool()>& confirmBoardFile);

}  // namespace libcore
