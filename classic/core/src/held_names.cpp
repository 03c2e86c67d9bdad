#include "held_names.h"

#include "library_lines.h"

namespace classic {

std::optional<std::u16string> firstHeldName(
    std::string_view library, const std::function<bool(const std::u16string& name)>& wanted) {
  LineReader lines(library);
  while (const auto line = lines.next()) {
    if (!isHeaderLine(*line)) continue;
    std::u16string name = partNameOf(*line);
    if (wanted(name)) return name;
  }
  return std::nullopt;
}

}  // namespace classic
