#pragma once
// Reading a library the way partshelf's Open does, for the commands that show what it would see.
#include <cstdint>
#include <optional>
#include <string>

#include "input_file.h"
#include "libcore/library_reader.h"
#include "libcore/part_collection.h"
#include "output.h"

namespace cli {

struct PartshelfRead {
  // kExitOk when the read completed; kExitFailed when the file was refused or the read stopped
  // (the collection then holds the parts read before the stop); kExitUsage when the file cannot
  // be opened or read at all.
  int status = kExitOk;
  libcore::ReadReport report;
  // Unless the read completed: what went wrong, as printed to standard error. A refusal or a stop
  // is told as 'check' tells that fault, with its kind ("bad-drawing", ...) and line.
  std::optional<Failure> failure;
};

// Reads `file` into `parts` at preview ratio `ratio`, a board file's prompt answered OK. When the
// file cannot be opened, is refused or the read stops, says so on standard error.
PartshelfRead readLikePartshelf(InputFile& file, std::int16_t ratio,
                                libcore::PartCollection& parts);

}  // namespace cli
