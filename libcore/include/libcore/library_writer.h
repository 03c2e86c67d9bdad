#pragma once
// Writes the part collection as a library file.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "libcore/part_collection.h"
#include "toolkit/file_system.h"

namespace libcore {

enum class WriteOutcome {
  Written,
  TooManyParts,  // 32767 parts or more: more than the format's 16-bit part counter can hold
  WriteFailed,   // the file could not be created, written or put in place
};

// The outcome, and for WriteFailed why (read-only, locked by another program, the system's
// reason). Compares and switches as its outcome.
struct WriteReport {
  WriteOutcome outcome = WriteOutcome::Written;
  toolkit::FileStatus status;
  operator WriteOutcome() const { return outcome; }
};

// Writes every entry in display order, "GROUP:" name, its data and "ENDGR:", under the two
// comment lines and the "[Libraries]" header, in code page 932 with CR LF line ends. The new
// file replaces the one at path only once it is complete: on any failure the old file stays as
// it was. The document state is left to the caller.
WriteReport writeLibraryFile(const PartCollection& parts, std::u16string_view path);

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
