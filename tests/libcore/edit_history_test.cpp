#include "libcore/edit_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preview/part_preview.h"

namespace libcore {
namespace {

constexpr std::u16string_view kDot = u"LAND:X=0,Y=0,A=1,B=1\r\n";
constexpr std::u16string_view kLine = u"LINE:X1=0,Y1=0,X2=10,Y2=5,W=1,L=1\r\n";

// The parts as (name, slot, data), in list order.
struct Listed {
  std::u16string name;
  int slot;
  std::u16string data;
  bool operator==(const Listed&) const = default;
};

std::vector<Listed> listOf(const PartCollection& parts) {
  std::vector<Listed> listed;
  for (int pos = 0; pos < parts.count(); ++pos) {
    listed.push_back(
        {parts.entry(pos).name, parts.entry(pos).slot, std::u16string(parts.dataOf(pos))});
  }
  return listed;
}

class EditHistoryTest : public testing::Test {
 protected:
  // A, B and C read in and saved: unmodified.
  void SetUp() override {
    parts.addOnePart(u"A", std::u16string(kDot));
    parts.addOnePart(u"B", std::u16string(kLine));
    parts.addOnePart(u"C", u"REM only\r\n");
    parts.setModified(false);
  }

  // Undoes every recorded step, checking the list against `before` and the modified flag each
  // time, then redoes them all back to `after`.
  void undoAndRedo(const std::vector<Listed>& before, bool modifiedAfterUndo,
                   const std::vector<Listed>& after, bool modifiedAfterRedo) {
    parts.setModified(false);
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(listOf(parts), before);
    EXPECT_EQ(parts.isModified(), modifiedAfterUndo);
    EXPECT_FALSE(history.canUndo());
    parts.setModified(false);
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(listOf(parts), after);
    EXPECT_EQ(parts.isModified(), modifiedAfterRedo);
    EXPECT_FALSE(history.canRedo());
  }

  PartCollection parts{preview::drawPartPreview};
  EditHistory history{parts};
  const std::vector<Listed> abc{{u"A", 0, std::u16string(kDot)},
                                {u"B", 1, std::u16string(kLine)},
                                {u"C", 2, u"REM only\r\n"}};
};

TEST_F(EditHistoryTest, UndoingARemovalPutsThePartBackAtItsPlaceWithItsData) {
  const PartEntry removed = parts.entry(1);
  parts.remove(1);
  history.recordRemoved(1, removed);
  parts.rebuildPreviews();
  const std::vector<Listed> ac{abc[0], abc[2]};
  // Both ways the previews are rebuilt, as after a removal: the flag is set.
  undoAndRedo(abc, true, ac, true);
  // The restored part shows its own picture again.
  history.undo();
  ASSERT_NE(parts.iconOf(1), nullptr);
  EXPECT_EQ(parts.iconOf(1), parts.images().find(u"img_B"));
}

TEST_F(EditHistoryTest, UndoingAnAdditionRemovesItAndRedoListsItAgainInItsSlot) {
  parts.addOnePart(u"D", std::u16string(kLine));
  history.recordAdded(3);
  std::vector<Listed> abcd = abc;
  abcd.push_back({u"D", 3, std::u16string(kLine)});
  undoAndRedo(abc, true, abcd, true);
  // Undoing the addition of the only part leaves the flag as it was, as removing it would.
  PartCollection single{preview::drawPartPreview};
  EditHistory singleHistory{single};
  single.addOnePart(u"X", u"");
  singleHistory.recordAdded(0);
  single.setModified(false);
  ASSERT_TRUE(singleHistory.undo());
  EXPECT_EQ(single.count(), 0);
  EXPECT_FALSE(single.isModified());
}

TEST_F(EditHistoryTest, RenameAndDataEditGoBackAndForthWithoutTouchingTheFlag) {
  const std::u16string readData(parts.dataOf(0));
  parts.replaceData(0, u"LAND:X=5,Y=5,A=1,B=1");
  history.recordDataReplaced(0, readData);
  parts.rename(2, u"C-2");
  history.recordRenamed(2, u"C");
  std::vector<Listed> edited = abc;
  edited[0].data = u"LAND:X=5,Y=5,A=1,B=1";
  edited[2].name = u"C-2";

  ASSERT_TRUE(history.undo());
  ASSERT_TRUE(history.undo());
  EXPECT_EQ(listOf(parts), abc);
  EXPECT_FALSE(history.undo());
  ASSERT_TRUE(history.redo());
  ASSERT_TRUE(history.redo());
  EXPECT_EQ(listOf(parts), edited);
  EXPECT_FALSE(parts.isModified());
}

TEST_F(EditHistoryTest, ANewChangeForgetsWhatCouldBeRedoneAndClearForgetsAll) {
  parts.rename(0, u"A-2");
  history.recordRenamed(0, u"A");
  ASSERT_TRUE(history.undo());
  EXPECT_TRUE(history.canRedo());
  parts.rename(1, u"B-2");
  history.recordRenamed(1, u"B");
  EXPECT_FALSE(history.canRedo());
  history.clear();
  EXPECT_FALSE(history.canUndo());
  EXPECT_FALSE(history.undo());
  EXPECT_FALSE(history.redo());
}

TEST_F(EditHistoryTest, RedoOfAnAdditionTheImageStoreRefusesKeepsTheStep) {
  parts.addOnePart(u"D", std::u16string(kDot));
  history.recordAdded(3);
  ASSERT_TRUE(history.undo());
  // Another part named D, listed since, holds the picture key the redo would need.
  parts.addOnePart(u"D", std::u16string(kLine));
  EXPECT_FALSE(history.redo());
  EXPECT_TRUE(history.canRedo());
  EXPECT_EQ(parts.count(), 4);
}

}  // namespace
}  // namespace libcore
