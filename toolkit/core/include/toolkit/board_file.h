#pragma once
// Board files hold the blocks of a board's groups among the board's own sections. Both programs
// may take parts over from one, but neither ever writes into one: not as a library opened in
// partshelf1, not by a save of partshelf.
#include <filesystem>

namespace toolkit::library_format {

// True for a name that ends in ".pcb" in any letter case.
bool hasBoardName(const std::filesystem::path& file);

// True for a board file: a board's name, or content that is a board's as partshelf reads it
// ("[DrawItems]" in the file and no library header "[Libraries]" with its line end). A file that
// cannot be read is told by its name only.
bool isBoardFile(const std::filesystem::path& file);

}  // namespace toolkit::library_format
