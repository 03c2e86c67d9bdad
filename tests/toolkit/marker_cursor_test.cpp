#include "toolkit/marker_cursor.h"

#include <gtest/gtest.h>

#include <string>

namespace toolkit {
namespace {

TEST(MarkerCursor, WalksBlocksFromMarkerToMarker) {
  const std::u16string_view text =
      u"[Libraries]\r\nGROUP:A\r\nLAND\r\nENDGR:\r\nGROUP:B\r\nENDGR:\r\n";
  MarkerCursor cursor;
  EXPECT_EQ(cursor.readUntil(u"GROUP:", text, false, 1), u"[Libraries]\r\n");
  EXPECT_EQ(cursor.readUntil(u"ENDGR:", text, false, 0), u"A\r\nLAND\r\n");
  EXPECT_EQ(cursor.readUntil(u"GROUP:", text, false, 0), u"\r\n");
  EXPECT_EQ(cursor.readUntil(u"ENDGR:", text, false, 0), u"B\r\n");
  EXPECT_EQ(cursor.cursor(), static_cast<std::int32_t>(text.size()) - 1);
  // A marker found right at the cursor gives "" and still moves past it.
  EXPECT_EQ(cursor.readUntil(u"\r\n", text, false, 0), u"");
  EXPECT_EQ(cursor.cursor(), static_cast<std::int32_t>(text.size()) + 1);
}

TEST(MarkerCursor, MissingMarkerStaysOrTakesTheRest) {
  const std::u16string_view text = u"GROUP:A\r\nLAND";
  MarkerCursor cursor;
  EXPECT_EQ(cursor.readUntil(u"ENDGR:", text, false, 7), u"");
  EXPECT_EQ(cursor.cursor(), 7);
  EXPECT_EQ(cursor.readUntil(u"ENDGR:", text, true, 0), u"A\r\nLAND");
  EXPECT_EQ(cursor.cursor(), 14);
  EXPECT_EQ(cursor.readUntil(u"ENDGR:", text, true, 0), u"");
  EXPECT_EQ(cursor.cursor(), 14);
}

TEST(MarkerCursor, EdgePositions) {
  MarkerCursor cursor;
  // An empty marker is found at the cursor itself.
  EXPECT_EQ(cursor.readUntil(u"", u"abcdefgh", false, 5), u"");
  EXPECT_EQ(cursor.cursor(), 5);
  // A start beyond the text gives "" and keeps the cursor there.
  EXPECT_EQ(cursor.readUntil(u"b", u"abc", true, 9), u"");
  EXPECT_EQ(cursor.cursor(), 9);
  // A fresh cursor starts at the first character; matching is case-sensitive.
  MarkerCursor fresh;
  EXPECT_EQ(fresh.readUntil(u"X", u"axbX", false, 0), u"axb");
  EXPECT_EQ(fresh.cursor(), 5);
}

// Walking n blocks must cost O(n): each search starts at the cursor, not at the text's start.
TEST(MarkerCursor, WalkingManyBlocksIsLinear) {
  std::u16string text;
  constexpr int kBlocks = 200000;
  for (int i = 0; i < kBlocks; ++i)
    text += u"GROUP:P\r\nLINE:X1=0\r\nENDGR:\r\n";
  MarkerCursor cursor;
  int blocks = 0;
  cursor.readUntil(u"GROUP:", text, false, 1);
  while (!cursor.readUntil(u"ENDGR:", text, false, 0).empty()) {
    ++blocks;
    cursor.readUntil(u"GROUP:", text, false, 0);
  }
  EXPECT_EQ(blocks, kBlocks);
}

}  // namespace
}  // namespace toolkit
