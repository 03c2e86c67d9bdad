#include "toolkit/board_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/files.h"

namespace {

using test_support::TempFolder;
using test_support::writeBytes;

TEST(IsBoardFile, ByItsNameInAnyCaseOrByItsContent) {
  struct Case {
    const char* name;
    std::string bytes;
    bool board;
  };
  const std::string board = "PCB\r\n[DrawItems]\r\nGROUP:U1\r\nENDGR:\r\n";
  const Case cases[] = {
      {"parts.lib", "[Library]\r\nGROUP:A\r\nENDGR:\r\n", false},
      {"parts.lib", "[Libraries]\r\nGROUP:A\r\nENDGR:\r\n", false},
      {"board.lib", board, true},
      {"board.pcb", "[Library]\r\n", true},
      {"BOARD.Pcb", "", true},
      {"board.pcbx", "", false},
      {"pcb", "", false},
      // A library header with its line end makes a library of it, as partshelf reads it.
      {"both.lib", "[Libraries]\r\n" + board, false},
      {"no line end.lib", "[Libraries]" + board, true},
      // The marker's bytes as the second half of a two-byte character are no marker.
      {"inside a character.lib", "\x81[DrawItems]", false},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(folder / c.name, c.bytes);
    EXPECT_EQ(toolkit::library_format::isBoardFile(folder / c.name), c.board);
  }
  EXPECT_FALSE(toolkit::library_format::isBoardFile(folder / "missing.lib"));
  EXPECT_TRUE(toolkit::library_format::isBoardFile(folder / "missing.PCB"));
}

}  // namespace
