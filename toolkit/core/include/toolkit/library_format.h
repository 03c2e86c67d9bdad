#pragma once
// The library file format, shared by partshelf, partshelf1 and partshelf-cli so that all of them
// agree on where a part begins and ends: the markers, the two readings of the blocks and where
// the two part ways.
//
// partshelf decodes the file and finds "GROUP:" and "ENDGR:" anywhere in the text, in upper case
// only (BlockWalker). partshelf1 reads lines and takes a line that starts with either, in any
// letter case, as a block's start or end (ClassicLines). Lines are the same in a file's bytes and
// in its decoded text: CR and LF never occur inside a code page 932 character, and a line always
// starts with a whole character, so ClassicLines reads either.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/marker_cursor.h"

namespace toolkit::library_format {

inline constexpr std::u16string_view kLineEnd = u"\r\n";
// The first line of a version-2 library, of a board file's part section, and of a library that
// partshelf1 created.
inline constexpr std::u16string_view kHeader = u"[Libraries]";
inline constexpr std::u16string_view kBoardHeader = u"[DrawItems]";
inline constexpr std::u16string_view kClassicHeader = u"[Library]";
inline constexpr std::u16string_view kGroupStart = u"GROUP:";
inline constexpr std::u16string_view kGroupEnd = u"ENDGR:";
// partshelf names a part without a name this, followed by a running number from 1.
inline constexpr std::u16string_view kUnnamedPart = u"名称未設定";
// The name partshelf gives the number-th part without a name of a read.
std::u16string unnamedPartName(int number);

// The first line of data (counted from 1) that a reader would take as the start or end of a
// block, so that the part would not read back as it was written: a line that holds "ENDGR:"
// (partshelf ends the part there) or starts with "GROUP:" or "ENDGR:" in any letter case
// (partshelf1 starts or ends a part there). 0 when there is none.
int firstMarkerLine(std::u16string_view data);

// Line numbers as every program reports them, counted from 1 as editors count them: a line ends
// at CR LF, at a lone CR or at a lone LF. Positions must be asked in increasing order; the text
// is walked once.
template <typename Char>
class LineCounter {
 public:
  explicit LineCounter(std::basic_string_view<Char> text) : text_(text) {}
  int lineAt(std::size_t position);

 private:
  std::basic_string_view<Char> text_;
  std::size_t position_ = 0;
  int line_ = 1;
};

// ---- partshelf1's reading ----

// A header line starts with "GROUP:", an end line with "ENDGR:", in any ASCII letter case.
template <typename Char>
bool isHeaderLine(std::basic_string_view<Char> line);
template <typename Char>
bool isEndLine(std::basic_string_view<Char> line);
// The part name of a header line: everything after its first six characters, verbatim.
template <typename Char>
std::basic_string_view<Char> partNameOf(std::basic_string_view<Char> headerLine) {
  return headerLine.substr(kGroupStart.size());
}

// The lines of a file as partshelf1 reads them, each with what it is to a block. A line ends at
// CR or CR LF (a lone LF belongs to the line); a last line without a line end is still a line. A
// header line opens a block, ending one still open without an end line; an end line closes the
// open block; lines in between are its data; everything else is outside.
template <typename Char>
class ClassicLines {
 public:
  enum class Role {
    Outside,  // no block is open (an end line without a block included)
    Header,
    Data,
    End,
  };
  struct Line {
    std::basic_string_view<Char> text;  // without its line end; views into the walked text
    Role role = Role::Outside;
  };

  // Walks `text` from its start, or from a line start `from` with a block open or not.
  explicit ClassicLines(std::basic_string_view<Char> text, std::size_t from = 0,
                        bool blockOpen = false)
      : text_(text), position_(from), open_(blockOpen) {}

  std::optional<Line> next();

 private:
  std::basic_string_view<Char> text_;
  std::size_t position_;
  bool open_;
};

// ---- partshelf's reading ----

// Where partshelf starts reading a file's text: at the first "[Libraries]" followed by CR LF (a
// library), else at the first "[DrawItems]" (a board file's groups); a file with neither is not
// read.
struct Start {
  enum class Kind { Library, Board, None };
  Kind kind = Kind::None;
  std::size_t at = 0;  // where the header or the board marker stands
};
Start findStart(std::u16string_view text);

// One block as partshelf reads it, and whether partshelf1 finds the same start and end.
struct Block {
  std::size_t start = 0;      // where its "GROUP:" stands
  std::u16string_view name;   // the rest of the "GROUP:" line; empty for a nameless part
  int unnamedNumber = 0;      // a nameless part's number in the read, from 1; 0 when named
  std::size_t dataBegin = 0;  // after the CR LF of the "GROUP:" line (after "GROUP:" without one)
  std::u16string_view data;   // up to its "ENDGR:", or to the end of the text
  bool ended = false;         // closed by "ENDGR:"
  std::size_t end = 0;        // just after its "ENDGR:", or the end of the text
  bool startsLine = false;    // "GROUP:" starts a line: partshelf1 starts a part here too
  bool endsLine = false;      // "ENDGR:" starts a line: partshelf1 ends a part here too

  // The name partshelf gives the part: its own, or "名称未設定" and its number.
  std::u16string partName() const;
};

// What partshelf1 reads as part of a part in text that partshelf passes over (before the header,
// between blocks, after the last one): a save by partshelf does not write it back.
struct Unread {
  enum class Kind {
    Part,  // a header line: a whole part partshelf1 lists and partshelf does not read
    Rest,  // the rest of a part after an "ENDGR:" inside a line, where partshelf ended it
  };
  Kind kind = Kind::Part;
  std::size_t at = 0;  // the header line, or the "ENDGR:" that cut the part
};

// Where partshelf1 finds another start or end inside the data of one of partshelf's blocks.
struct Inside {
  enum class Kind {
    Part,  // a header line: partshelf1 lists a part here, partshelf reads it as data
    End,   // an end line ("endgr:" in another letter case): partshelf1 ends the part here
  };
  Kind kind = Kind::Part;
  std::size_t at = 0;     // where the line starts
  bool upperCase = true;  // its marker is as partshelf writes it, in upper case
};

// Walks the blocks of a text from the start findStart gave, as partshelf's reader does: each
// "GROUP:" name CR LF, data, "ENDGR:". The read ends when no "GROUP:" follows, or when one follows
// an "ENDGR:" directly. Along the way it notes what partshelf1 reads in the text passed over,
// which costs a walk of that text only: blocks are never walked line by line.
class BlockWalker {
 public:
  BlockWalker(std::u16string_view text, std::size_t from);

  std::optional<Block> next();

  // Once next() gave nothing: where the "GROUP:" stands that followed "ENDGR:" directly and ended
  // the read, or npos when no further "GROUP:" came.
  std::size_t cutAt() const { return cutAt_; }
  // What partshelf1 reads in the text passed over so far, in text order; complete once next()
  // gave nothing.
  const std::vector<Unread>& unread() const { return unread_; }

  // The header and end lines partshelf1 finds inside a block's data, in text order.
  std::vector<Inside> insideOf(const Block& block) const;

 private:
  void notePassed(std::size_t begin, std::size_t end);
  bool classicPartOpenAfter(const Block& block) const;

  std::u16string_view text_;
  MarkerCursor cursor_;
  int unnamed_ = 0;
  std::size_t cutAt_ = std::u16string_view::npos;
  bool finished_ = false;
  // The last block ended inside a line with partshelf1's part still open.
  std::optional<std::size_t> continuedFrom_;
  std::vector<Unread> unread_;
};

}  // namespace toolkit::library_format
