#include "block_bytes.h"

#include "toolkit/codepage.h"

namespace classic {

std::string blockBytes(std::u16string_view name, std::u16string_view data) {
  std::u16string block;
  block.reserve(name.size() + data.size() + 24);
  block += u"GROUP:";
  block += name;
  block += u"\r\n";
  block += data;
  block += u"\r\nENDGR:\r\n";
  return toolkit::encodeCp932(block);
}

}  // namespace classic
