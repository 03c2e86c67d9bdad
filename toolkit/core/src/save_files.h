#pragma once
// The files a save puts beside the library it writes, and the names they go by.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "native_file.h"

namespace toolkit::save_files {

enum class Kind {
  Temporary,  // the new content, until it is in place
  Recovery,   // the old content, while it is being overwritten in place
};

// The file a save of target writes: a symbolic link is written through the file it points to,
// so the link stays a link. Absolute, so that it stays the same file whatever the working folder
// does meanwhile.
std::filesystem::path resolvedTarget(const std::filesystem::path& target);

std::filesystem::path folderOf(const std::filesystem::path& target);

// The path of a new file of that kind for the target, with "XXXXXX" where the unique characters
// go, followed by suffixLength(kind) characters (for mkstemps and its kin).
std::filesystem::path pattern(const std::filesystem::path& target, Kind kind);
std::size_t suffixLength(Kind kind);

// The recovery name for a complete temporary file: the same unique part, the recovery suffix.
std::filesystem::path recoveryName(const std::filesystem::path& temporary);

// True when the file's name is exactly a name pattern() makes for the target, unique part filled in
// with letters and digits.
bool isNameOf(const std::filesystem::path& file, const std::filesystem::path& target, Kind kind);

// Creates a new file of the kind for the target under a fresh name (never an existing file) and
// locks it, which tells every other save that it is in use until it is closed.
std::error_code create(const std::filesystem::path& target, Kind kind, native::File& file,
                       std::filesystem::path& made);

// The files of the kind for the target in its folder.
std::vector<std::filesystem::path> find(const std::filesystem::path& target, Kind kind);

// True for a regular file that no running save holds locked: left by a save that was killed.
bool isAbandoned(const std::filesystem::path& file);

// A save killed before it put its new version in place leaves its temporary file behind. Its lock
// went with the process, so a temporary file of the target that can be locked belongs to no running
// save: these are removed. Only called under the target's FileLock, which every save of an
// existing target holds from before it creates its temporary file: no save can be between creating
// and locking one.
void removeAbandonedTemporaries(const std::filesystem::path& target);

}  // namespace toolkit::save_files
