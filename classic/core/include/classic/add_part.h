#pragma once
// Adding a part to a library that other programs may change at the same time: whether the name
// is new is decided from the file itself, under its lock, at the moment the part is written.
#include <filesystem>
#include <string_view>

#include "toolkit/file_system.h"

namespace classic {

struct PartAddition {
  enum class Outcome {
    Added,      // the block ends the library
    NameTaken,  // a header line of the library names the part; nothing was written
    Failed,     // the library is unchanged
  };
  Outcome outcome = Outcome::Failed;
  toolkit::FileStatus error;  // why it failed
};

// Appends the part as appendPart writes it, unless the library already holds a part of that
// name, compared exactly with the names listing reads (the header's prefix in any letter case).
// The library is read and appended to under its lock. It must exist: a library that has gone is
// NotFound, never made anew without its first line.
PartAddition addNewPart(const std::filesystem::path& library, std::u16string_view name,
                        std::u16string_view data);

}  // namespace classic
