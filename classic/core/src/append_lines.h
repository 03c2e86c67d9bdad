#pragma once
#include <filesystem>
#include <functional>
#include <string>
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

// Makes the lines to append from the library's whole content; empty appends nothing.
using LinesToAppend = std::function<std::string(std::string_view library)>;

// Appends as above what `linesFor` makes of the library as it is under its lock, so that what is
// appended is decided from the file it goes into and no other program changes that file between
// the two. The library must exist (NotFound otherwise).
toolkit::FileStatus appendLines(const std::filesystem::path& library,
                                const LinesToAppend& linesFor);

}  // namespace classic
