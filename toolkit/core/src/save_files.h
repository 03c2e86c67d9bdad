#pragma once
// The files a save puts beside the library it writes, and the names they go by. No system calls:
// shared by every platform's file code.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace toolkit::save_files {

enum class Kind {
  Temporary,  // the new content, until it is in place
  Recovery,   // the old content, while it is being overwritten in place
};

// A symbolic link is written through the file it points to, so the link stays a link.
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

}  // namespace toolkit::save_files
