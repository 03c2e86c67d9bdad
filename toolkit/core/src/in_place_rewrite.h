#pragma once
// Writing a new version into the library itself, which keeps its inode, owner and every name it
// has, for where the new version cannot be renamed into its place.
#include <filesystem>

#include "native_file.h"
#include "toolkit/file_system.h"

namespace toolkit {

// Makes `library` (open, locked) hold what `content` holds. Its old content goes to a flushed
// recovery copy beside `target` first, and back into the library when the rewrite fails; a crash
// in between leaves the copy for the user (recoveryCopiesOf()).
FileStatus rewriteInPlace(native::File& library, native::File& content,
                          const std::filesystem::path& target);

}  // namespace toolkit
