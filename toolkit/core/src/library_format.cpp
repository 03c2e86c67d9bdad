#include "toolkit/library_format.h"

namespace toolkit::library_format {
namespace {

char16_t upper(char16_t c) {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool startsWithIgnoringCase(std::u16string_view line, std::u16string_view prefix) {
  if (line.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (upper(line[i]) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

int firstMarkerLine(std::u16string_view data) {
  int lineNumber = 1;
  while (!data.empty()) {
    const std::size_t end = data.find(u'\n');
    const std::u16string_view line = data.substr(0, end);
    if (line.find(kGroupEnd) != std::u16string_view::npos ||
        startsWithIgnoringCase(line, kGroupStart) || startsWithIgnoringCase(line, kGroupEnd)) {
      return lineNumber;
    }
    if (end == std::u16string_view::npos) break;
    data.remove_prefix(end + 1);
    ++lineNumber;
  }
  return 0;
}

}  // namespace toolkit::library_format
