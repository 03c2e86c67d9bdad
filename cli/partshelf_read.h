#pragma once
// Reading a library the way partshelf's Open does, for the commands that show what it would see.
#include <cstdint>
#include <string_view>

#include "libcore/library_reader.h"
#include "libcore/part_collection.h"

namespace cli {

// Reads `file` (as given on the command line) into `parts` at preview ratio `ratio`, a board
// file's prompt answered OK. When the file is refused or the read stops, partshelf's own message
// goes to standard error with the file's name and, in brackets, the cause. Returns the exit
// status: kExitOk when the read completed; kExitFailed when the file was refused or the read
// stopped (`parts` then holds the parts read before the stop); kExitUsage when the file cannot
// be opened at all.
int readLikePartshelf(std::string_view file, std::int16_t ratio, libcore::PartCollection& parts,
                      libcore::ReadReport& report);

}  // namespace cli
