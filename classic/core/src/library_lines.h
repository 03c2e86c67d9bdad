#pragma once
// The classic program's line rules, as toolkit::library_format::ClassicLines reads them from a
// library's bytes. Only the part names that are needed get decoded.
#include <string>
#include <string_view>

#include "toolkit/library_format.h"

namespace classic {

using Lines = toolkit::library_format::ClassicLines<char>;
using Role = Lines::Role;

// The part name of a header line, decoded.
std::u16string partNameOf(std::string_view headerLine);

// True when the last line of a file ending in `bytes` has no line end, so that text appended
// to the file would continue that line.
bool endsInsideLine(std::string_view bytes);

}  // namespace classic
