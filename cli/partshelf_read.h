#pragma once
// Reading a library the way partshelf's Open does, for the commands that show what it would see.
#include <optional>
#include <string>

#include "input_file.h"
#include "libcore/document.h"
#include "libcore/library_reader.h"
#include "libcore/preview_cache.h"
#include "output.h"

namespace cli {

struct PartshelfRead {
  // kExitOk when the read completed; kExitFailed when the file was refused or the read stopped
  // (the document then holds the parts read before the stop); kExitUsage when the file cannot be
  // opened or read at all.
  int status = kExitOk;
  libcore::ReadReport report;
  // Unless the read completed: what went wrong, as printed to standard error. A refusal or a stop
  // is told as 'check' tells that fault, with its kind ("bad-drawing", ...) and line.
  std::optional<Failure> failure;
};

// Reads `file` into `document`, its previews drawn into `previews`, a board file's prompt answered
// OK. When the file cannot be opened, is refused or the read stops, says so on standard error.
PartshelfRead readLikePartshelf(InputFile& file, libcore::Document& document,
                                libcore::PreviewCache& previews);

}  // namespace cli
