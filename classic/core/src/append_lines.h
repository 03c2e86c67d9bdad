#pragma once
#include <filesystem>
#include <string_view>

#include "toolkit/file_system.h"

namespace classic {

// Appends whole lines to the end of a library, creating the library when missing. When the
// library's last line has no line end, a CR LF goes first, so the appended lines do not join that
// line. The library is replaced by its new version as every save replaces it, so an append that
// fails or is killed leaves the old library whole. Empty `lines` still open (and create) the
// library, so the result tells whether it can be appended to. The library's lock is held from
// reading it to putting the new version in place.
toolkit::FileStatus appendLines(const std::filesystem::path& library, std::string_view lines);

}  // namespace classic
