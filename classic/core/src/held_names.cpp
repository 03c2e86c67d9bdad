/*
 * Walks the library's bytes by the classic line rules and hands the decoded part name of each
 * header line to the visitor, in file order.
 */
#include "held_names.h"

#include "library_lines.h"

namespace classic {

void forEachHeldName(std::string_view library,
                     const std::function<void(const std::u16string& name)>& visit) {
  Lines lines(library);
  while (const auto line = lines.next()) {
    if (line->role == Role::Header) visit(partNameOf(line->text));
  }
}

}  // namespace classic
