#pragma once
// Reading a library the way partshelf's Open does, for the commands that show what it would see.
#include <string>

#include "input_file.h"
#include "libcore/document.h"
#include "libcore/library_reader.h"
#include "libcore/preview_cache.h"

namespace cli {

struct PartshelfRead {
  // kExitOk when the read completed; kExitFailed when the file was refused or the read stopped
  // (the document then holds the parts read before the stop); kExitUsage when the file cannot be
  // opened at all.
  int status = 0;
  libcore::ReadReport report;
  // Unless the read completed: what went wrong as a word for JSON ("not-a-library",
  // "read-error", or the kind of a file that cannot be opened, see errorKind()) and the message
  // that went to standard error, without the program's and the file's names.
  std::string error;
  std::string message;
};

// Reads `file` into `document`, its previews drawn into `previews`, a board file's prompt answered
// OK. When the file cannot be opened, is refused or the read stops, partshelf's own message goes
// to standard error with the file's name and, in brackets, the cause.
PartshelfRead readLikePartshelf(InputFile& file, libcore::Document& document,
                                libcore::PreviewCache& previews);

}  // namespace cli
