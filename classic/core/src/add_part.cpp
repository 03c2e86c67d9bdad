/*
 * Makes the name check and the append one step under the library's lock.
 */
#include "classic/add_part.h"

#include <string>

#include "append_lines.h"
#include "block_bytes.h"
#include "held_names.h"

namespace classic {

PartAddition addNewPart(const std::filesystem::path& library, std::u16string_view name,
                        std::u16string_view data) {
  bool taken = false;
  const toolkit::FileStatus written = appendLines(library, [&](std::string_view file) {
    // An empty string tells appendLines to write nothing, so NameTaken comes back with no error
    // and the file unchanged.
    forEachHeldName(file, [&](const std::u16string& held) { taken = taken || held == name; });
    return taken ? std::string() : blockBytes(name, data);
  });
  if (written != toolkit::FileError::None) return {PartAddition::Outcome::Failed, written};
  return {taken ? PartAddition::Outcome::NameTaken : PartAddition::Outcome::Added, {}};
}

}  // namespace classic
