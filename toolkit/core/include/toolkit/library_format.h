#pragma once
// The markers of a library file and what part data must not hold, shared by partshelf,
// partshelf1 and partshelf-cli, so that all of them agree on where a part begins and ends.
//
// partshelf finds "GROUP:" and "ENDGR:" anywhere in the text, in upper case only; partshelf1
// takes a line that starts with either, in any letter case, as a block's start or end.
#include <cstddef>
#include <string_view>

namespace toolkit::library_format {

inline constexpr std::u16string_view kLineEnd = u"\r\n";
// The first line of a version-2 library, of a board file's part section, and of a library that
// partshelf1 created.
inline constexpr std::u16string_view kHeader = u"[Libraries]";
inline constexpr std::u16string_view kBoardHeader = u"[DrawItems]";
inline constexpr std::u16string_view kClassicHeader = u"[Library]";
inline constexpr std::u16string_view kGroupStart = u"GROUP:";
inline constexpr std::u16string_view kGroupEnd = u"ENDGR:";

// The first line of data (counted from 1) that a reader would take as the start or end of a
// block, so that the part would not read back as it was written: a line that holds "ENDGR:"
// (partshelf ends the part there) or starts with "GROUP:" or "ENDGR:" in any letter case
// (partshelf1 starts or ends a part there). 0 when there is none.
int firstMarkerLine(std::u16string_view data);

}  // namespace toolkit::library_format
