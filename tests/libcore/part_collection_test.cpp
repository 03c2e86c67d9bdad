#include "libcore/part_collection.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "library_test_support.h"
#include "preview/part_preview.h"

namespace libcore {
namespace {

using libcore_test::realParts;
using toolkit::PreviewImage;

// Drawing lines whose pictures differ from each other and from ratio to ratio.
constexpr std::u16string_view kDot = u"LAND:X=0,Y=0,A=1,B=1\r\n";
constexpr std::u16string_view kLine = u"LINE:X1=0,Y1=0,X2=10,Y2=5,W=1,L=1\r\n";
constexpr std::u16string_view kTwoDots = u"LAND:X=0,Y=0,A=1,B=1\r\nLAND:X=3,Y=2,A=1,B=1\r\n";
// "LAND" alone cannot be parsed: its first value is the letter D.
constexpr std::u16string_view kUnparsable = u"LAND\r\n";

PreviewImage pictureOf(std::u16string_view data, std::int16_t ratio) {
  toolkit::DrawingBuffer buffer;
  EXPECT_EQ(preview::drawPartPreview(data, ratio, buffer), RenderError::None);
  return buffer.snapshot();
}

std::vector<std::u16string> keysOf(const PartCollection& parts) {
  std::vector<std::u16string> keys;
  for (const PartEntry& e : parts.entries())
    keys.push_back(PartCollection::keyFor(e.slot));
  return keys;
}

std::vector<std::u16string> imageKeysOf(const PartCollection& parts) {
  std::vector<std::u16string> keys;
  for (int i = 0; i < parts.images().count(); ++i)
    keys.emplace_back(parts.images().key(i));
  return keys;
}

TEST(PartCollectionKeys, KeysAndSlotsConvertBothWays) {
  EXPECT_EQ(PartCollection::keyFor(0), u"key_0");
  EXPECT_EQ(PartCollection::keyFor(17), u"key_17");
  EXPECT_EQ(PartCollection::iconKeyFor(u"抵抗 R1"), u"img_抵抗 R1");

  const struct {
    std::u16string_view key;
    std::optional<std::int16_t> slot;
  } cases[] = {
      {u"key_0", 0},      {u"key_17", 17},          {u"key_007", 7}, {u"key_32767", 32767},
      {u"key_32768", {}}, {u"key_99999999999", {}}, {u"key_", {}},   {u"key_-1", {}},
      {u"key_1a", {}},    {u"key_ 1", {}},          {u"KEY_1", {}},  {u"img_1", {}},
      {u"", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PartCollection::slotFromKey(c.key), c.slot) << toolkit::toUtf8(c.key);
  }
}

TEST(PartCollection, StartsEmptyUntitledUnmodifiedAtRatioOne) {
  const PartCollection parts = realParts();
  EXPECT_EQ(parts.count(), 0);
  EXPECT_EQ(parts.partDataCount(), 0);
  EXPECT_EQ(imageKeysOf(parts), std::vector<std::u16string>{u"_dummy"});
  EXPECT_EQ(parts.currentFile(), u"");
  EXPECT_FALSE(parts.isModified());
  EXPECT_EQ(parts.getZoomRatio(), 1);
}

TEST(PartCollection, SlotsAreNeverHandedOutTwiceUntilCleared) {
  PartCollection parts = realParts();
  for (const char16_t* name : {u"a", u"b", u"c"})
    ASSERT_TRUE(parts.addOnePart(name, std::u16string(u"data ") + name));
  EXPECT_EQ(keysOf(parts), (std::vector<std::u16string>{u"key_0", u"key_1", u"key_2"}));

  parts.remove(1);
  ASSERT_TRUE(parts.addOnePart(u"d", u"data d"));
  EXPECT_EQ(keysOf(parts), (std::vector<std::u16string>{u"key_0", u"key_2", u"key_3"}));
  EXPECT_EQ(parts.partDataCount(), 4);
  EXPECT_EQ(parts.partData(1), u"data b");  // referred to by no entry
  EXPECT_EQ(parts.dataOf(1), u"data c");
  EXPECT_EQ(parts.dataOf(2), u"data d");

  parts.clearLibrary();
  ASSERT_TRUE(parts.addOnePart(u"e", u""));
  EXPECT_EQ(keysOf(parts), std::vector<std::u16string>{u"key_0"});
}

TEST(PartCollection, ClearLibraryEmptiesAllButKeepsTheDocumentState) {
  PartCollection parts = realParts();
  parts.setCurrentFile(u"/x/a.lib");
  parts.setZoomRatio(3);
  ASSERT_TRUE(parts.addOnePart(u"a", std::u16string(kDot)));
  ASSERT_TRUE(parts.addOnePart(u"b", std::u16string(kLine)));

  parts.clearLibrary();
  EXPECT_EQ(parts.count(), 0);
  EXPECT_EQ(parts.partDataCount(), 0);
  // The placeholder is a snapshot of the drawing buffer: the last part drawn.
  EXPECT_EQ(imageKeysOf(parts), std::vector<std::u16string>{u"_dummy"});
  EXPECT_EQ(parts.images().image(0), pictureOf(kLine, 3));
  EXPECT_EQ(parts.currentFile(), u"/x/a.lib");
  EXPECT_TRUE(parts.isModified());
  EXPECT_EQ(parts.getZoomRatio(), 3);
}

TEST(PartCollection, AddingListsThePartWithItsPreviewAndMarksModified) {
  PartCollection parts = realParts();
  parts.setZoomRatio(2);
  ASSERT_TRUE(parts.addOnePart(u"dot", std::u16string(kTwoDots)));
  ASSERT_TRUE(parts.addOnePart(u"blank", u""));

  EXPECT_TRUE(parts.isModified());
  EXPECT_EQ(libcore_test::partsOf(parts),
            (std::vector<libcore_test::Part>{{u"dot", std::u16string(kTwoDots)}, {u"blank", u""}}));
  EXPECT_EQ(parts.entry(0).iconKey, u"img_dot");
  ASSERT_NE(parts.iconOf(0), nullptr);
  EXPECT_EQ(*parts.iconOf(0), pictureOf(kTwoDots, 2));
  ASSERT_NE(parts.iconOf(1), nullptr);
  EXPECT_EQ(*parts.iconOf(1), PreviewImage());  // empty data: all black
}

TEST(PartCollection, FailedAddListsNothingAndKeepsTheSlotTaken) {
  const struct {
    const char* what;
    std::u16string_view name;
    std::u16string_view data;
    RenderError error;
  } cases[] = {
      {"name taken", u"a", u"", RenderError::DuplicateImageKey},
      {"unparsable data", u"b", kUnparsable, RenderError::Conversion},
  };
  for (const auto& c : cases) {
    PartCollection parts = realParts();
    ASSERT_TRUE(parts.addOnePart(u"a", std::u16string(kDot)));
    parts.setModified(false);

    EXPECT_EQ(parts.addPart(c.name, std::u16string(c.data), 1), c.error) << c.what;
    EXPECT_FALSE(parts.addOnePart(c.name, std::u16string(c.data))) << c.what;
    EXPECT_EQ(parts.count(), 1) << c.what;
    EXPECT_EQ(imageKeysOf(parts), (std::vector<std::u16string>{u"_dummy", u"img_a"})) << c.what;
    EXPECT_FALSE(parts.isModified()) << c.what;
    EXPECT_EQ(parts.partDataCount(), 3) << c.what;
    EXPECT_EQ(parts.partData(2), c.data) << c.what;
  }
}

TEST(PartCollection, RenderPartPreviewAddsTheEntryOnlyWhenAsked) {
  PartCollection parts = realParts();
  ASSERT_TRUE(parts.addOnePart(u"a", std::u16string(kDot)));
  parts.setModified(false);

  EXPECT_EQ(parts.renderPartPreview(u"b", kLine, 1, true, 0), RenderError::None);
  EXPECT_EQ(parts.count(), 1);
  EXPECT_EQ(imageKeysOf(parts), (std::vector<std::u16string>{u"_dummy", u"img_a", u"img_b"}));
  EXPECT_TRUE(parts.isModified());

  // Rendering a listed part again as a new entry fails on its image key.
  EXPECT_EQ(parts.renderPartPreview(u"a", kDot, 1, false, 0), RenderError::DuplicateImageKey);
  EXPECT_EQ(parts.count(), 1);
  // A slot outside the data table would make an entry without data.
  EXPECT_EQ(parts.renderPartPreview(u"c", kDot, 1, false, 1), RenderError::Overflow);
  EXPECT_EQ(parts.count(), 1);
}

// A rename keeps the picture until the next rebuild; new data is drawn at once, under the key the
// entry shows. Neither touches the modified flag.
TEST(PartCollection, ReplaceDataRedrawsUnderTheEntrysKeyAndRenameWaitsForTheRebuild) {
  PartCollection parts = realParts();
  ASSERT_TRUE(parts.addOnePart(u"old", std::u16string(kDot)));
  parts.setModified(false);

  parts.rename(0, u"new");
  parts.replaceData(0, std::u16string(kLine));
  EXPECT_EQ(parts.entry(0).name, u"new");
  EXPECT_EQ(parts.dataOf(0), kLine);
  EXPECT_EQ(parts.entry(0).iconKey, u"img_old");
  EXPECT_EQ(imageKeysOf(parts), (std::vector<std::u16string>{u"_dummy", u"img_old"}));
  EXPECT_EQ(*parts.iconOf(0), pictureOf(kLine, 1));
  EXPECT_FALSE(parts.isModified());

  parts.rebuildPreviews();
  EXPECT_EQ(parts.entry(0).iconKey, u"img_new");
  EXPECT_EQ(imageKeysOf(parts), (std::vector<std::u16string>{u"_dummy", u"img_new"}));
  EXPECT_EQ(*parts.iconOf(0), pictureOf(kLine, 1));
  EXPECT_TRUE(parts.isModified());
}

TEST(PartCollection, RebuildRedrawsEveryEntryAtTheCurrentRatioInListOrder) {
  PartCollection parts = realParts();
  ASSERT_TRUE(parts.addOnePart(u"a", std::u16string(kDot)));
  ASSERT_TRUE(parts.addOnePart(u"b", std::u16string(kLine)));
  ASSERT_TRUE(parts.addOnePart(u"c", std::u16string(kTwoDots)));
  parts.remove(1);
  parts.setModified(false);

  parts.setZoomRatio(4);
  parts.rebuildPreviews();
  EXPECT_EQ(keysOf(parts), (std::vector<std::u16string>{u"key_0", u"key_2"}));
  // The placeholder shows the buffer as the last render before the rebuild left it.
  EXPECT_EQ(imageKeysOf(parts), (std::vector<std::u16string>{u"_dummy", u"img_a", u"img_c"}));
  EXPECT_EQ(parts.images().image(0), pictureOf(kTwoDots, 1));
  EXPECT_EQ(*parts.iconOf(0), pictureOf(kDot, 4));
  EXPECT_EQ(*parts.iconOf(1), pictureOf(kTwoDots, 4));
  EXPECT_TRUE(parts.isModified());
}

TEST(PartCollection, RebuildOfAnEmptyListLeavesOnlyThePlaceholderAndTheFlag) {
  PartCollection parts = realParts();
  ASSERT_TRUE(parts.addOnePart(u"a", std::u16string(kDot)));
  parts.remove(0);
  parts.setModified(false);
  parts.rebuildPreviews();
  EXPECT_EQ(imageKeysOf(parts), std::vector<std::u16string>{u"_dummy"});
  EXPECT_FALSE(parts.isModified());
}

TEST(PartCollection, RebuildSkipsFailedRendersAndPointsEveryEntryAtItsName) {
  PartCollection parts = realParts();
  ASSERT_TRUE(parts.addOnePart(u"a", std::u16string(kDot)));
  ASSERT_TRUE(parts.addOnePart(u"b", std::u16string(kLine)));
  ASSERT_TRUE(parts.addOnePart(u"c", std::u16string(kTwoDots)));
  ASSERT_TRUE(parts.addOnePart(u"d", std::u16string(kDot)));
  parts.rename(1, u"a");                              // two entries named a
  parts.replaceData(2, std::u16string(kUnparsable));  // c cannot be drawn any more
  parts.rename(3, u"gone");

  parts.rebuildPreviews();
  EXPECT_EQ(imageKeysOf(parts), (std::vector<std::u16string>{u"_dummy", u"img_a", u"img_gone"}));
  // The second a shows the first one's picture; c shows none.
  EXPECT_EQ(parts.entry(1).iconKey, u"img_a");
  EXPECT_EQ(*parts.iconOf(1), pictureOf(kDot, 1));
  EXPECT_EQ(parts.entry(2).iconKey, u"img_c");
  EXPECT_EQ(parts.iconOf(2), nullptr);
  EXPECT_EQ(parts.entry(3).iconKey, u"img_gone");
  EXPECT_EQ(keysOf(parts), (std::vector<std::u16string>{u"key_0", u"key_1", u"key_2", u"key_3"}));
}

TEST(PartCollection, NoSlotBeyondTheLastKeyNumber) {
  PartCollection parts(
      [](std::u16string_view, std::int16_t, toolkit::DrawingBuffer&) { return RenderError::None; });
  for (int slot = 0; slot <= kMaxSlot; ++slot) {
    ASSERT_TRUE(parts.addOnePart(toolkit::decimal(slot), u"")) << slot;
  }
  EXPECT_EQ(PartCollection::keyFor(parts.entry(parts.count() - 1).slot), u"key_32767");
  parts.remove(0);

  EXPECT_EQ(parts.addPart(u"more", u"new data", 1), RenderError::Overflow);
  EXPECT_EQ(parts.count(), kMaxSlot);
  EXPECT_EQ(parts.partDataCount(), kMaxSlot + 1);
  EXPECT_EQ(parts.partData(kMaxSlot), u"");

  parts.clearLibrary();
  EXPECT_TRUE(parts.addOnePart(u"more", u"new data"));
}

// Records the notices, with the entry count each one saw.
struct RecordingObserver : CollectionObserver {
  explicit RecordingObserver(const PartCollection& p) : parts(p) {}
  void note(const std::string& what) { log.push_back(what + "@" + std::to_string(parts.count())); }
  void entriesAboutToReset() override { note("aboutToReset"); }
  void entriesReset() override { note("reset"); }
  void entryAboutToAppend(int pos) override { note("aboutToAppend " + std::to_string(pos)); }
  void entryAppended(int pos) override { note("appended " + std::to_string(pos)); }
  void entryAboutToRemove(int pos) override { note("aboutToRemove " + std::to_string(pos)); }
  void entryRemoved(int pos) override { note("removed " + std::to_string(pos)); }
  void entryChanged(int pos) override { note("changed " + std::to_string(pos)); }
  void imagesChanged() override { note("images"); }

  const PartCollection& parts;
  std::vector<std::string> log;
};

TEST(PartCollection, TellsItsObserverBeforeAndAfterEachChange) {
  PartCollection parts = realParts();
  RecordingObserver observer(parts);
  parts.setObserver(&observer);

  ASSERT_TRUE(parts.addOnePart(u"a", u""));
  ASSERT_TRUE(parts.addOnePart(u"b", u""));
  ASSERT_FALSE(parts.addOnePart(u"b", u""));
  parts.rename(1, u"c");
  parts.replaceData(1, u"x");
  const PartEntry removed = parts.entry(0);
  parts.remove(0);
  parts.restore(0, removed);
  parts.remove(0);
  parts.rebuildPreviews();
  parts.clearLibrary();
  EXPECT_EQ(observer.log,
            (std::vector<std::string>{"aboutToAppend 0@0", "appended 0@1", "aboutToAppend 1@1",
                                      "appended 1@2", "changed 1@2", "changed 1@2", "images@2",
                                      "aboutToRemove 0@2", "removed 0@1", "aboutToAppend 0@1",
                                      "appended 0@2", "aboutToRemove 0@2", "removed 0@1",
                                      "images@1", "aboutToReset@1", "reset@0", "images@0"}));

  observer.log.clear();
  {
    const PartCollection::Batch outer(parts);
    const PartCollection::Batch inner(parts);
    parts.clearLibrary();
    ASSERT_TRUE(parts.addOnePart(u"a", u""));
    ASSERT_TRUE(parts.addOnePart(u"b", u""));
    parts.remove(0);
  }
  EXPECT_EQ(observer.log, (std::vector<std::string>{"aboutToReset@0", "reset@1", "images@1"}));

  parts.setObserver(nullptr);
  parts.clearLibrary();
  EXPECT_EQ(observer.log.size(), 3u);
}

}  // namespace
}  // namespace libcore
