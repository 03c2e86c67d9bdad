#pragma once
// Board files hold the blocks of a board's groups among the board's own sections. partshelf1 may
// take parts over from one, but never opens one as its library: every command would write into
// the board.
#include <filesystem>

namespace classic {

// True for a board file: its name ends in ".pcb" in any letter case, or its content is a board's
// as partshelf reads it ("[DrawItems]" in the file and no library header "[Libraries]" with its
// line end). A file that cannot be read is told by its name only.
bool isBoardFile(const std::filesystem::path& file);

}  // namespace classic
