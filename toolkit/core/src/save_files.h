#pragma once
// The files a save puts beside the library it writes, the names they go by, and the clearing away
// of those that killed saves left.
#include <filesystem>
#include <system_error>
#include <vector>

#include "native_file.h"

namespace toolkit::save_files {

// The file a save of target writes: a symbolic link is written through to the file it points to
// (which a save creates if it is missing), so the link stays a link. Absolute, so that it stays
// the same file whatever the working folder does meanwhile.
std::filesystem::path resolvedTarget(const std::filesystem::path& target);

std::filesystem::path folderOf(const std::filesystem::path& target);

// `pattern` with its last "XXXXXX" replaced by six random letters and digits.
std::filesystem::path uniqueName(const std::filesystem::path& pattern);
// True when the file's name is the name of `pattern` with its last "XXXXXX" so replaced.
bool isUniqueName(const std::filesystem::path& file, const std::filesystem::path& pattern);

// Creates a temporary file for a save of target under a fresh name (never an existing file) and
// locks it, which tells every other save that it is in use until it is closed.
std::error_code createTemporary(const std::filesystem::path& target,
                                native::File::Permissions permissions, native::File& file,
                                std::filesystem::path& made);

// The name a complete copy of a library's old content takes: that of the temporary file it was
// written as, but keyed by the library's identity, which every name of the library shares.
std::filesystem::path recoveryName(const std::filesystem::path& temporary,
                                   const native::FileInfo& library);

// The recovery copies beside target that no running save holds and that hold an old content (a
// save that completed empties its copy before it removes it): found by the library's identity,
// and by its name as earlier versions named them.
std::vector<std::filesystem::path> leftRecoveryCopies(const std::filesystem::path& target,
                                                      const native::FileInfo* library);

// What killed saves left beside target: temporary files, which no running save holds locked (its
// lock went with the process), and recovery copies emptied by a save that completed but could
// not remove them. Only called under the target's FileLock, which every save of an existing
// target holds from before it creates its temporary file: no save can be between creating and
// locking one.
void removeLeftovers(const std::filesystem::path& target, const native::FileInfo& library);

}  // namespace toolkit::save_files
