/*
 * Tests the scanners over library text. In library text, parts sit in blocks opened by GROUP: and
 * closed by ENDGR: after a [Libraries] header, and partshelf and partshelf1 read these markers
 * differently. findStart locates the header, and a BlockWalker is built at its offset and drained
 * with next(). Only then are unread(), cutAt() and insideOf() asked what partshelf1 would take
 * differently. LineCounter turns offsets into 1-based line numbers for the expectations, while
 * ClassicLines and firstMarkerLine classify lines directly.
 */
#include "toolkit/library_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace toolkit::library_format;

// Data that would not read back as the same part, in either program, and data that would.
TEST(LibraryFormat, FindsTheFirstLineAReaderWouldTakeAsABlockBoundary) {
  // line is the 1-based line of the first boundary, or 0 when there is none.
  struct Case {
    const char* what;
    std::u16string_view data;
    int line;
  };
  const Case cases[] = {
      {"drawing lines", u"LAND:0,0,10,10,0\r\nLINE:0,0,5,5,1\r\n", 0},
      {"empty", u"", 0},
      {"end marker inside a line", u"LAND:0,0,1,1,0\r\nREM xENDGR:y\r\n", 2},
      {"end marker at a line start", u"ENDGR:\r\n", 1},
      {"lower-case end marker at a line start", u"LAND:1\r\nendgr:\r\n", 2},
      {"start marker at a line start, any case", u"REM\r\nREM\r\nGroup:R1\r\n", 3},
      {"lower-case end marker inside a line reads back", u"REM endgr: and group:\r\n", 0},
      {"start marker inside a line reads back", u"REM GROUP:X\r\n", 0},
      {"last line without a line end", u"REM\nREM ENDGR:", 2},
      {"after a lone CR, where partshelf1 starts a line", u"REM\rGROUP:X\r\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(firstMarkerLine(c.data), c.line);
  }
}

TEST(LibraryFormat, CountsLinesAsEditorsDo) {
  const std::u16string_view text = u"a\r\nb\rc\nd\r\n\r\ne";
  LineCounter<char16_t> lines(text);
  EXPECT_EQ(lines.lineAt(0), 1);
  EXPECT_EQ(lines.lineAt(2), 1);  // the LF of a CR LF is on the line it ends
  EXPECT_EQ(lines.lineAt(3), 2);
  EXPECT_EQ(lines.lineAt(5), 3);
  EXPECT_EQ(lines.lineAt(7), 4);
  EXPECT_EQ(lines.lineAt(text.size() - 1), 6);
  // The char form counts the same way: offset 2 is y, after one LF.
  EXPECT_EQ(LineCounter<char>("x\ny").lineAt(2), 2);
}

TEST(LibraryFormat, ClassicLinesTellEachLinesPartInABlock) {
  using Role = ClassicLines<char>::Role;
  // A lone LF stays inside its line; an end line outside a block is outside.
  const std::string_view bytes =
      "x\r\nENDGR:\r\ngroup:A\r\n1\n2\rEndgr: x\r\nGROUP:B\r\nGROUP:C\r\nc\r\nENDGR:";
  // Here a CR, alone or before LF, ends a line and a lone LF does not, so "1\n2" is one data line.
  // The end marker matches at a line start in any case ("Endgr: x"). A header inside a block opens
  // the next block ("GROUP:C"), and the last line needs no line end.
  const std::vector<std::pair<std::string_view, Role>> expected = {
      {"x", Role::Outside},      {"ENDGR:", Role::Outside}, {"group:A", Role::Header},
      {"1\n2", Role::Data},      {"Endgr: x", Role::End},   {"GROUP:B", Role::Header},
      {"GROUP:C", Role::Header}, {"c", Role::Data},         {"ENDGR:", Role::End},
  };
  ClassicLines<char> lines(bytes);
  for (const auto& [text, role] : expected) {
    const auto line = lines.next();
    ASSERT_TRUE(line.has_value()) << text;
    EXPECT_EQ(line->text, text);
    EXPECT_EQ(line->role, role) << text;
  }
  // Once every line has been given, next() gives nothing.
  EXPECT_FALSE(lines.next().has_value());
  // The name is everything after the marker, with its trailing space kept.
  EXPECT_EQ(partNameOf(std::string_view("group:A b ")), "A b ");
}

TEST(LibraryFormat, FindsWherePartshelfStartsReading) {
  using Kind = Start::Kind;
  struct Case {
    std::u16string_view text;
    Kind kind;
    std::size_t at;
  };
  // at is the offset of "[Libraries]", even after a "[DrawItems]" line (13). A header without its
  // line end, or under another name, is not found. "[DrawItems]" anywhere without a header makes a
  // board, at its own offset (5).
  const Case cases[] = {
      {u"#c\r\n[Libraries]\r\n", Kind::Library, 4},
      {u"[DrawItems]\r\n[Libraries]\r\n", Kind::Library, 13},
      {u"board[DrawItems]", Kind::Board, 5},
      {u"[Libraries]", Kind::None, 0},
      {u"[Library]\r\n", Kind::None, 0},
  };
  for (const Case& c : cases) {
    const Start start = findStart(c.text);
    EXPECT_EQ(start.kind, c.kind);
    // at is compared only where a start was found.
    if (c.kind != Kind::None) {
      EXPECT_EQ(start.at, c.at);
    }
  }
}

// One block as partshelf reads it, with its line numbers.
struct Seen {
  std::u16string name;
  std::u16string data;
  // ended is false when no ENDGR: closed the block; startsLine and endsLine are false where a
  // marker sat inside a line, as the cases show.
  bool ended;
  bool startsLine;
  bool endsLine;
  bool operator==(const Seen&) const = default;
};

// Collects each block of text as partshelf reads it, starting from the offset findStart gives.
std::vector<Seen> walk(std::u16string_view text) {
  std::vector<Seen> seen;
  BlockWalker blocks(text, findStart(text).at);
  while (const auto block = blocks.next()) {
    seen.push_back({block->partName(), std::u16string(block->data), block->ended, block->startsLine,
                    block->endsLine});
  }
  return seen;
}

TEST(LibraryFormat, WalksTheBlocksAsPartshelfReadsThem) {
  struct Case {
    const char* what;
    std::u16string_view text;
    std::vector<Seen> blocks;
  };
  // Unnamed blocks get a numbered default name, counting from 1 within the walk. A GROUP: before
  // ENDGR: is data of the open block, and ENDGR: directly followed by GROUP: ends the whole read.
  // A name runs only to a line end, so "GROUP:abc" with none is an unnamed part whose data is abc.
  const std::vector<Case> cases = {
      {"as written",
       u"#c\r\n[Libraries]\r\nGROUP:A\r\nd\r\nENDGR:\r\nGROUP:\r\nENDGR:\r\nGROUP:\r\nENDGR:\r\n",
       {{u"A", u"d\r\n", true, true, true},
        {u"名称未設定1", u"", true, true, true},
        {u"名称未設定2", u"", true, true, true}}},
      {"markers inside lines",
       u"[Libraries]\r\nREM GROUP:A\r\nd1\r\nd2ENDGR:\r\n",
       {{u"A", u"d1\r\nd2", true, false, false}}},
      {"no ENDGR: before the next GROUP:, and none at the end",
       u"[Libraries]\r\nGROUP:A\r\nGROUP:B\r\nENDGR:\r\nGROUP:C\r\nc",
       {{u"A", u"GROUP:B\r\n", true, true, true}, {u"C", u"c", false, true, false}}},
      {"GROUP: straight after ENDGR: ends the read",
       u"[Libraries]\r\nGROUP:A\r\nENDGR:GROUP:X\r\nENDGR:\r\nGROUP:Y\r\nENDGR:\r\n",
       {{u"A", u"", true, true, true}}},
      {"GROUP: without a line end",
       u"[Libraries]\r\nGROUP:abc",
       {{u"名称未設定1", u"abc", false, true, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(walk(c.text), c.blocks);
  }
}

TEST(LibraryFormat, NotesWhatPartshelf1ReadsInTheTextPartshelfPassesOver) {
  using Kind = Unread::Kind;
  struct Case {
    const char* what;
    std::u16string_view text;
    std::vector<std::pair<Kind, int>> unread;  // kind and line
    int cutLine;                               // 0: the read ran to its end
  };
  const std::vector<Case> cases = {
      {"as written, comments and blank lines between blocks",
       u"#c\r\n\r\n[Libraries]\r\nGROUP:A\r\nd\r\nENDGR:\r\n\r\n#x\r\nGROUP:B\r\nENDGR:\r\n",
       {},
       0},
      {"a block before the header",
       u"GROUP:early\r\nENDGR:\r\n[Libraries]\r\nGROUP:A\r\nENDGR:\r\n",
       {{Kind::Part, 1}},
       0},
      {"group: in lower case between blocks and after the last",
       u"[Libraries]\r\nGROUP:A\r\nENDGR:\r\ngroup:b\r\nx\r\nendgr:\r\nGROUP:C\r\nENDGR:\r\n"
       u"Group:d\r\n",
       {{Kind::Part, 4}, {Kind::Part, 9}},
       0},
      {"ENDGR: inside a data line cuts the part",
       u"[Libraries]\r\nGROUP:A\r\nLAND\r\nREM xENDGR:y\r\nLINE\r\nENDGR:\r\nGROUP:B\r\nENDGR:\r\n",
       {{Kind::Rest, 4}},
       0},
      {"the cut part's lines up to the next part",
       u"[Libraries]\r\nGROUP:A\r\nREM xENDGR:\r\nLINE\r\nGROUP:B\r\nENDGR:\r\n",
       {{Kind::Rest, 3}},
       0},
      {"ENDGR: at the end of the last data line loses nothing",
       u"[Libraries]\r\nGROUP:A\r\nd1\r\nd2ENDGR:\r\nGROUP:B\r\nENDGR:\r\n",
       {},
       0},
      {"ENDGR: inside a line of a part partshelf1 has already ended",
       u"[Libraries]\r\nGROUP:A\r\nendgr:\r\nREM xENDGR:y\r\nGROUP:B\r\nENDGR:\r\n",
       {},
       0},
      {"the blocks after ENDGR:GROUP:",
       u"[Libraries]\r\nGROUP:A\r\nENDGR:GROUP:x\r\nENDGR:\r\nGROUP:y\r\nENDGR:\r\n",
       {{Kind::Part, 5}},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BlockWalker blocks(c.text, findStart(c.text).at);
    // The walk runs to its end before unread() and cutAt() are read.
    while (blocks.next()) {
    }
    std::vector<std::pair<Kind, int>> unread;
    for (const Unread& u : blocks.unread())
      unread.emplace_back(u.kind, LineCounter<char16_t>(c.text).lineAt(u.at));
    EXPECT_EQ(unread, c.unread);
    EXPECT_EQ(blocks.cutAt() == std::u16string_view::npos
                  ? 0
                  : LineCounter<char16_t>(c.text).lineAt(blocks.cutAt()),
              c.cutLine);
  }
}

TEST(LibraryFormat, FindsPartshelf1sStartsAndEndsInsideABlock) {
  // This is one block for partshelf, which ends it only at the upper-case ENDGR:. insideOf lists
  // where partshelf1 would end it or start another part inside it, with the marker's line and
  // whether the marker was upper case.
  const std::u16string_view text =
      u"[Libraries]\r\nGROUP:A\r\nd\r\nendgr:\r\nGROUP:B\r\nx\r\ngroup:c\r\nENDGR:\r\n";
  BlockWalker blocks(text, findStart(text).at);
  const auto block = blocks.next();
  ASSERT_TRUE(block.has_value());
  std::vector<std::tuple<Inside::Kind, int, bool>> inside;
  for (const Inside& i : blocks.insideOf(*block))
    inside.emplace_back(i.kind, LineCounter<char16_t>(text).lineAt(i.at), i.upperCase);
  EXPECT_EQ(inside, (std::vector<std::tuple<Inside::Kind, int, bool>>{
                        {Inside::Kind::End, 4, false},
                        {Inside::Kind::Part, 5, true},
                        {Inside::Kind::Part, 7, false},
                    }));
  // The lower-case and inner markers start no block of their own, and nothing is left unread.
  EXPECT_FALSE(blocks.next().has_value());
  EXPECT_TRUE(blocks.unread().empty());
}

}  // namespace
