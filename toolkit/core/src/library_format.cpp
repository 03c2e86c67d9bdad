// partshelf's walk over a library's blocks, and where partshelf1 reads them otherwise.
#include "toolkit/library_format.h"

#include <algorithm>
#include <utility>

#include "toolkit/text.h"
#include "toolkit/text_search.h"

namespace toolkit::library_format {
namespace {

constexpr std::size_t kNowhere = std::u16string_view::npos;

// Where partshelf1 starts a line: at the text's start and after CR or CR LF.
bool startsLine(std::u16string_view text, std::size_t at) {
  if (at == 0) return true;
  const char16_t before = text[at - 1];
  return before == u'\r' || (before == u'\n' && at >= 2 && text[at - 2] == u'\r');
}

// The start of the line after the one `at` stands in, by partshelf1's line ends.
std::size_t nextLineStart(std::u16string_view text, std::size_t at) {
  const std::size_t cr = findChar(text, u'\r', at);
  if (cr == kNowhere) return text.size();
  return cr + 1 < text.size() && text[cr + 1] == u'\n' ? cr + 2 : cr + 1;
}

std::size_t offsetOf(std::u16string_view text, std::u16string_view piece) {
  return static_cast<std::size_t>(piece.data() - text.data());
}

}  // namespace

int firstMarkerLine(std::u16string_view data) {
  // Every line start any reader or editor sees is looked at: after CR LF, CR or LF.
  int lineNumber = 1;
  for (std::size_t at = 0;;) {
    const std::size_t end = data.find_first_of(u"\r\n", at);
    const std::u16string_view line = data.substr(at, end == kNowhere ? kNowhere : end - at);
    if (line.find(kGroupEnd) != kNowhere || isHeaderLine(line) || isEndLine(line)) {
      return lineNumber;
    }
    if (end == kNowhere) return 0;
    at = end + (data[end] == u'\r' && end + 1 < data.size() && data[end + 1] == u'\n' ? 2 : 1);
    if (at == data.size()) return 0;
    ++lineNumber;
  }
}

Start findStart(std::u16string_view text) {
  const std::u16string header = std::u16string(kHeader) + std::u16string(kLineEnd);
  if (const std::size_t at = findText(text, header); at != kNowhere) {
    return {Start::Kind::Library, at};
  }
  if (const std::size_t at = findText(text, kBoardHeader); at != kNowhere) {
    return {Start::Kind::Board, at};
  }
  return {};
}

std::u16string unnamedPartName(int number) {
  return std::u16string(kUnnamedPart) + decimal(number);
}

std::u16string Block::partName() const {
  return unnamedNumber == 0 ? std::u16string(name) : unnamedPartName(unnamedNumber);
}

BlockWalker::BlockWalker(std::u16string_view text, std::size_t from) : text_(text) {
  cursor_.readUntil(u"", text_, false, static_cast<std::int32_t>(from + 1));
  // Blocks before the header are not read.
  notePassed(0, from);
}

std::optional<Block> BlockWalker::next() {
  if (finished_) return std::nullopt;
  const auto passedFrom = static_cast<std::size_t>(cursor_.cursor() - 1);
  // A block ends the read when no "GROUP:" follows, or when one follows its "ENDGR:" directly:
  // the text skipped up to it is then empty.
  if (cursor_.readUntil(kGroupStart, text_, false, 0).empty()) {
    finished_ = true;
    if (static_cast<std::size_t>(cursor_.cursor() - 1) != passedFrom) cutAt_ = passedFrom;
    notePassed(passedFrom, text_.size());
    return std::nullopt;
  }
  Block block;
  block.start = static_cast<std::size_t>(cursor_.cursor() - 1) - kGroupStart.size();
  notePassed(passedFrom, block.start);
  block.startsLine = startsLine(text_, block.start);
  block.name = cursor_.readUntil(kLineEnd, text_, false, 0);
  if (block.name.empty()) block.unnamedNumber = ++unnamed_;
  block.dataBegin = static_cast<std::size_t>(cursor_.cursor() - 1);
  block.data = cursor_.readUntil(kGroupEnd, text_, true, 0);
  const std::size_t dataEnd = block.dataBegin + block.data.size();
  block.end = std::min(static_cast<std::size_t>(cursor_.cursor() - 1), text_.size());
  block.ended = block.end > dataEnd;
  block.endsLine = block.ended && startsLine(text_, dataEnd);
  if (block.ended && !block.endsLine && classicPartOpenAfter(block)) continuedFrom_ = dataEnd;
  return block;
}

bool BlockWalker::classicPartOpenAfter(const Block& block) const {
  const std::size_t endAt = block.dataBegin + block.data.size();
  bool open = block.startsLine;
  ClassicLines<char16_t> lines(text_, block.dataBegin, open);
  while (const auto line = lines.next()) {
    if (offsetOf(text_, line->text) >= endAt) break;
    using Role = ClassicLines<char16_t>::Role;
    open = line->role == Role::Header || line->role == Role::Data;
  }
  return open;
}

void BlockWalker::notePassed(std::size_t begin, std::size_t end) {
  // A part partshelf cut at an "ENDGR:" inside a line goes on, to partshelf1, up to its next
  // header or end line.
  const std::optional<std::size_t> cutPart = std::exchange(continuedFrom_, std::nullopt);
  if (begin >= end) return;
  // Between the blocks of a library as written there are only line ends.
  const std::u16string_view passed = text_.substr(begin, end - begin);
  if (passed.find_first_not_of(u"\r\n") == std::u16string_view::npos) return;
  bool cutPartOpen = cutPart.has_value();
  bool restNoted = false;
  const auto noteRest = [&](std::u16string_view text) {
    if (!cutPartOpen || restNoted || text.empty()) return;
    unread_.push_back({Unread::Kind::Rest, *cutPart});
    restNoted = true;
  };
  std::size_t lineStart = begin;
  if (!startsLine(text_, begin)) {
    // The rest of a line that began before: partshelf1 reads it with the start of that line.
    lineStart = std::min(nextLineStart(text_, begin), end);
    noteRest(text_.substr(begin, std::min(findChar(text_, u'\r', begin), lineStart) - begin));
  }
  using Role = ClassicLines<char16_t>::Role;
  ClassicLines<char16_t> lines(text_, lineStart, cutPartOpen);
  while (const auto line = lines.next()) {
    const std::size_t at = offsetOf(text_, line->text);
    if (at >= end) break;
    switch (line->role) {
      case Role::Header:
        cutPartOpen = false;
        unread_.push_back({Unread::Kind::Part, at});
        break;
      case Role::Data:
        noteRest(line->text.substr(0, end - at));
        break;
      case Role::End:
      case Role::Outside:
        cutPartOpen = false;
        break;
    }
  }
}

std::vector<Inside> BlockWalker::insideOf(const Block& block) const {
  std::vector<Inside> found;
  const std::size_t endAt = block.dataBegin + block.data.size();
  std::size_t from = block.dataBegin;
  if (!startsLine(text_, from)) from = nextLineStart(text_, from);
  using Role = ClassicLines<char16_t>::Role;
  ClassicLines<char16_t> lines(text_, from, block.startsLine);
  while (const auto line = lines.next()) {
    const std::size_t at = offsetOf(text_, line->text);
    if (at >= endAt) break;
    if (line->role == Role::Header) {
      found.push_back({Inside::Kind::Part, at, line->text.starts_with(kGroupStart)});
    } else if (line->role == Role::End) {
      found.push_back({Inside::Kind::End, at, line->text.starts_with(kGroupEnd)});
    }
  }
  return found;
}

}  // namespace toolkit::library_format
