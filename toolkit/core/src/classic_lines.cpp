// Lines: how every program numbers them, and how partshelf1 reads them.
#include "toolkit/library_format.h"
#include "toolkit/text_search.h"

namespace toolkit::library_format {
namespace {

// The prefix must already be upper case, since only the line's ASCII letters are folded. Each unit
// is widened through its unsigned type, so a char byte such as 0xE0 becomes U+00E0 rather than a
// negative value.
template <typename Char>
bool startsWithIgnoringCase(std::basic_string_view<Char> line, std::u16string_view upperPrefix) {
  if (line.size() < upperPrefix.size()) return false;
  for (std::size_t i = 0; i < upperPrefix.size(); ++i) {
    auto c = static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(line[i]));
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c != upperPrefix[i]) return false;
  }
  return true;
}

std::size_t findCarriageReturn(std::string_view text, std::size_t from) {
  return text.find('\r', from);
}

std::size_t findCarriageReturn(std::u16string_view text, std::size_t from) {
  return findChar(text, u'\r', from);
}

}  // namespace

template <typename Char>
int LineCounter<Char>::lineAt(std::size_t position) {
  // position_ only moves forward, so calls must come with non-decreasing positions; a smaller one
  // returns the current count unchanged. A "\r\n" counts once: its '\r' is skipped because '\n'
  // follows. For example, with "a\r\nb" and position 4, only the '\n' at 2 adds a line.
  for (; position_ < position && position_ < text_.size(); ++position_) {
    const Char c = text_[position_];
    if (c == Char('\n') || (c == Char('\r') && (position_ + 1 == text_.size() ||
                                                text_[position_ + 1] != Char('\n')))) {
      ++line_;
    }
  }
  return line_;
}

template <typename Char>
bool isHeaderLine(std::basic_string_view<Char> line) {
  return startsWithIgnoringCase(line, kGroupStart);
}

template <typename Char>
bool isEndLine(std::basic_string_view<Char> line) {
  return startsWithIgnoringCase(line, kGroupEnd);
}

template <typename Char>
auto ClassicLines<Char>::next() -> std::optional<Line> {
  if (position_ >= text_.size()) return std::nullopt;
  // Lines end at '\r' only, so a bare '\n' stays inside the line's text. A '\n' straight after it
  // is consumed with it: for "A\r\nB", the first line is "A" and position_ becomes 3. A text
  // ending in '\r' yields no empty last line, because the next call finds position_ at the end.
  const std::size_t end = findCarriageReturn(text_, position_);
  Line line;
  if (end == std::basic_string_view<Char>::npos) {
    line.text = text_.substr(position_);
    position_ = text_.size();
  } else {
    line.text = text_.substr(position_, end - position_);
    position_ = end + 1;
    if (position_ < text_.size() && text_[position_] == Char('\n')) ++position_;
  }
  // A header line opens a group even while one is already open. An end line closes the group only
  // while one is open; outside a group it counts as Outside.
  if (isHeaderLine(line.text)) {
    open_ = true;
    line.role = Role::Header;
  } else if (open_ && isEndLine(line.text)) {
    open_ = false;
    line.role = Role::End;
  } else {
    line.role = open_ ? Role::Data : Role::Outside;
  }
  return line;
}

// Explicit instantiations for both char and char16_t let the templates defined here link from
// other files.
template class LineCounter<char>;
template class LineCounter<char16_t>;
template bool isHeaderLine(std::string_view);
template bool isHeaderLine(std::u16string_view);
template bool isEndLine(std::string_view);
template bool isEndLine(std::u16string_view);
template class ClassicLines<char>;
template class ClassicLines<char16_t>;

}  // namespace toolkit::library_format
