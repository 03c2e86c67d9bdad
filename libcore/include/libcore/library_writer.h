#pragma once
// Writes the parts of a document as a library file, and saves a document as one transaction.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "libcore/document.h"
#include "libcore/file_snapshot.h"
#include "libcore/part_collection.h"
#include "toolkit/file_system.h"

namespace libcore {

enum class WriteOutcome {
  Written,
  TooManyParts,   // more than kMostSavedParts: more than the format's 16-bit part counter holds
  ChangedOnDisk,  // the file was no longer what the caller expected, so it was left alone
  WriteFailed,    // the file could not be created, written or put in place
};

// The outcome, for WriteFailed why (read-only, locked by another program, the system's reason),
// and once Written the file as it then stood. Compares and switches as its outcome.
struct WriteReport {
  WriteOutcome outcome = WriteOutcome::Written;
  toolkit::FileStatus status;
  FileSnapshot written = {};
  operator WriteOutcome() const { return outcome; }
};

// Writes every entry in list order, "GROUP:" name, its data and "ENDGR:", under the two comment
// lines and the "[Libraries]" header, in code page 932 with CR LF line ends. The new file
// replaces the one at path only once it is complete: on any failure the old file stays as it
// was. The document state is left to the caller.
WriteReport writeLibraryFile(const PartCollection& parts, std::u16string_view path);

// Saves document to target as one transaction: under the library's lock, which every program
// takes before it changes a library, it first makes sure the file is still what unchangedSince
// saw (when given; ChangedOnDisk otherwise, and nothing is written), then writes, and notes what
// the file is now. Only a complete save ties the document to target, as a whole library it
// equals; after any failure the document is tied to the file it was, knowing what it knew.
WriteReport saveDocument(Document& document, std::u16string_view target,
                         const FileSnapshot* unchangedSince);

// One part as a library file holds it.
struct LibraryPart {
  std::u16string_view name;
  std::u16string_view data;
};

// The same for parts that are not in a collection (a library converted from another format),
// written in the order given.
WriteReport writeLibraryFile(std::span<const LibraryPart> parts, std::u16string_view path);

// The bytes writeLibraryFile writes for these parts, for a library that goes elsewhere than into a
// file (standard output); nothing for more parts than a library holds.
std::optional<std::string> libraryBytes(std::span<const LibraryPart> parts);

}  // namespace libcore
