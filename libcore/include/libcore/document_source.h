#pragma once
// What the document knows of the file at its current path beyond the path itself: what the file
// was read as, whether all of it was read, and what it was on disk at that moment. A save over
// that file consults it first, so that parts the program never read, a board, or another
// program's change are not written over unasked.
#include <string_view>

#include "libcore/file_snapshot.h"

namespace libcore {

// What a file's content was recognised as.
enum class FileKind { Unknown, Library, Board };

struct DocumentSource {
  FileKind kind = FileKind::Unknown;
  // False when the file holds more than the document took from it: a read that stopped part way,
  // or a board file, of which only the grouped parts are read.
  bool readWhole = true;
  // The parts taken from the file.
  int partsRead = 0;
  // The file as it was read or last written.
  FileSnapshot snapshot;
};

class Document;

// A board file may not be written over with a library: the reader found the document's file to
// be one, or its name ends in ".pcb", in any letter case. (A file the document would be saved to
// is told by toolkit::library_format::isBoardFile.)
bool isBoardDocument(const Document& document);

// What writing the document to target would lose of the file the document came from, when target
// is that file.
struct OverwriteRisk {
  // target is the file the document is tied to.
  bool sameFile = false;
  // The file holds parts (or board data) the document does not: partsRead of them were read.
  bool partsNotRead = false;
  int partsRead = 0;
  // Another program has written the file since it was read or last saved.
  bool changedOnDisk = false;
};
OverwriteRisk overwriteRisk(const Document& document, std::u16string_view target);

}  // namespace libcore
