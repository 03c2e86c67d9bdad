#include "preview/draw_line_check.h"

#include <algorithm>
#include <array>

#include "preview/draw_item.h"
#include "toolkit/text_search.h"

namespace preview {
namespace {

struct Keyword {
  std::u16string_view text;
  int fields;
};
// The keywords the preview draws, with the fields each needs (see ParseDrawItems).
constexpr std::array<Keyword, 3> kKeywords = {{{u"LAND", 4}, {u"LINE", 6}, {u"FLSH", 4}}};

char16_t upper(char16_t c) {
  return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// Whether `written` was likely meant as `keyword`: the same in another letter case or with blanks
// around it, one letter different, or two neighbouring letters swapped.
bool looksLike(std::u16string_view written, std::u16string_view keyword) {
  while (!written.empty() && written.front() == u' ')
    written.remove_prefix(1);
  while (!written.empty() && written.back() == u' ')
    written.remove_suffix(1);
  if (written.size() != keyword.size()) return false;
  std::array<std::size_t, 2> differ{};
  std::size_t differences = 0;
  for (std::size_t i = 0; i < keyword.size(); ++i) {
    if (upper(written[i]) == keyword[i]) continue;
    if (differences == differ.size()) return false;
    differ[differences++] = i;
  }
  if (differences < 2) return true;
  return differ[1] == differ[0] + 1 && upper(written[differ[0]]) == keyword[differ[1]] &&
         upper(written[differ[1]]) == keyword[differ[0]];
}

void checkLine(std::u16string_view line, std::size_t at, std::vector<DrawLineWarning>& found) {
  const std::size_t colon = line.find(u':');
  const std::u16string_view keyword = line.substr(0, colon);
  const auto drawn = std::ranges::find(kKeywords, keyword, &Keyword::text);
  if (drawn == kKeywords.end()) {
    // Only a line of fields is taken for a drawing line; a remark is not.
    if (colon == std::u16string_view::npos || line.find(u'=', colon) == std::u16string_view::npos) {
      return;
    }
    for (const Keyword& candidate : kKeywords) {
      if (looksLike(keyword, candidate.text)) {
        found.push_back({DrawLineWarning::Kind::NearKeyword, at, keyword, candidate.text});
        return;
      }
    }
    return;
  }
  // Fields are taken by position, each a name, "=" and a value: a piece without "=" is none.
  int count = 0;
  for (std::size_t from = colon; from != std::u16string_view::npos;) {
    const std::size_t comma = line.find(u',', from + 1);
    if (line.substr(from + 1, comma - from - 1).find(u'=') != std::u16string_view::npos) ++count;
    from = comma;
  }
  if (count < drawn->fields) {
    found.push_back(
        {DrawLineWarning::Kind::MissingField, at, keyword, drawn->text, count, drawn->fields});
  }
}

}  // namespace

std::vector<DrawLineWarning> checkDrawLines(std::u16string_view data) {
  std::vector<DrawLineWarning> found;
  if (data.empty()) return found;
  for (std::size_t from = 0;;) {
    const std::size_t end = toolkit::findText(data, u"\r\n", from);
    checkLine(data.substr(from, end == std::u16string_view::npos ? end : end - from), from, found);
    if (end == std::u16string_view::npos) return found;
    from = end + 2;
  }
}

}  // namespace preview
