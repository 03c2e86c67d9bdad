#pragma once
// Where tests make the file operations fail (failWritesAfter() and its kin in file_system.h):
// each operation asks here before the system call that may fail, and fails as told.
#include <string_view>
#include <system_error>

#include "native_file.h"

namespace toolkit::faults {

// Writes the new content of a file, unless a failure is injected for this write.
std::error_code write(native::File& file, std::string_view bytes);

}  // namespace toolkit::faults
