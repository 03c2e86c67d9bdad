/*
 * Decodes header part names from code page 932 to UTF-16, and tells whether bytes stop partway
 * through a line.
 */
#include "library_lines.h"

#include "toolkit/codepage.h"

namespace classic {

std::u16string partNameOf(std::string_view headerLine) {
  return toolkit::decodeCp932(toolkit::library_format::partNameOf(headerLine));
}

bool endsInsideLine(std::string_view bytes) {
  // Bytes ending in a lone LF count as inside a line, because only CR and CR LF end lines here;
  // empty bytes are never inside a line.
  return !bytes.empty() && !bytes.ends_with('\r') && !bytes.ends_with("\r\n");
}

}  // namespace classic
