/*
 * Builds the whole block in UTF-16 and encodes it to code page 932 in one call.
 */
#include "block_bytes.h"

#include "toolkit/codepage.h"
#include "toolkit/library_format.h"

namespace classic {

std::string blockBytes(std::u16string_view name, std::u16string_view data) {
  using namespace toolkit::library_format;
  std::u16string block;
  // The extra room is for the markers and the three line ends.
  block.reserve(name.size() + data.size() + 24);
  block += kGroupStart;
  block += name;
  block += kLineEnd;
  block += data;
  block += kLineEnd;
  block += kGroupEnd;
  block += kLineEnd;
  return toolkit::encodeCp932(block);
}

}  // namespace classic
