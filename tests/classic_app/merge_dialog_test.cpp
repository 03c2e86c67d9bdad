/*
 * These tests cover the library merge command. With a library open, it asks for a source file and
 * shows MergeDialog with the source's part names, then appends the marked parts' blocks to the
 * open library. A part whose name is already there raises a warning instead of being copied. Each
 * test queues the file choice, the dialog handler and the message answers on the scripted desktop
 * before it triggers the menu action.
 */
#include "merge_dialog.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>

#include "library_test_fixture.h"

namespace {

using toolkit::MessageAnswer;
using toolkit::MessageBoxRequest;
using toolkit::MessageButtons;
using toolkit::MessageIcon;

// The target holds only part A; the source adds a comment line, a lower-case "group:B" header, a
// second A, and a stray line "between" outside any block.
const std::string kTarget = "[Library]\r\nGROUP:A\r\nold a\r\nENDGR:\r\n";
const std::string kSource =
    "[Libraries]\r\n; comment\r\ngroup:B\r\nb\r\nENDGR:\r\nGROUP:A\r\nnew a\r\nENDGR:\r\n"
    "between\r\nGROUP:c\r\nc\r\nENDGR:\r\n";

// This is the warning shown when a marked part's name is already in the library. Ok skips that
// part and Cancel ends the merge.
MessageBoxRequest duplicate(const QString& name) {
  return {"この部品は登録できません",
          "既に同名の部品が登録されています。既存の登録を削除してから再度行ってください。\r\n"
          "※キャンセルをクリックすると処理を中断します。\r\n\r\n既に存在する部品：" +
              name,
          MessageIcon::Warning, MessageButtons::OkCancel};
}

// The desktop hands the handler a QDialog, and this cast is only used in handlers expected for
// "MergeDialog".
MergeDialog& form(QDialog& dialog) {
  return static_cast<MergeDialog&>(dialog);
}

QList<Qt::CheckState> marks(const QListWidget& list) {
  QList<Qt::CheckState> states;
  for (int i = 0; i < list.count(); ++i)
    states << list.item(i)->checkState();
  return states;
}

class MergeTest : public LibraryTest {
 protected:
  // Expects the merge command to choose the source and show the dialog, worked by `act`.
  void expectMerge(const QString& source, std::function<void(MergeDialog&)> act) {
    desktop.expectFileChosen("ライブラリファイルを開く", source)
        .expectModal("MergeDialog", [act](QDialog& dialog) { act(form(dialog)); });
  }
};

TEST_F(MergeTest, ListsSourceNamesUnmarkedAndMarksAllOrNone) {
  openLibrary(kTarget);
  const QString source = path("source.lib");
  writeBytes(source, kSource);
  using S = QList<Qt::CheckState>;
  expectMerge(source, [&](MergeDialog& dialog) {
    // The names appear as A, B, c, not in the file's order B, A, c.
    EXPECT_EQ(entries(*dialog.partList), QStringList({"A", "B", "c"}));
    EXPECT_EQ(marks(*dialog.partList), S(3, Qt::Unchecked));
    dialog.markAllButton->click();
    EXPECT_EQ(marks(*dialog.partList), S(3, Qt::Checked));
    dialog.unmarkAllButton->click();
    EXPECT_EQ(marks(*dialog.partList), S(3, Qt::Unchecked));
    dialog.partList->item(1)->setCheckState(Qt::Checked);
    dialog.cancelButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  });
  main.mnuLib_MergeLib->trigger();
  EXPECT_EQ(readBytes(main.currentFile), kTarget);
  EXPECT_EQ(main.otherLibraryFile, source);
}

TEST_F(MergeTest, CopiesMarkedBlocksAndWarnsAboutListedNames) {
  struct Case {
    const char* what;
    bool markAll;
    MessageAnswer onDuplicate;
    std::string appended;
    QStringList listedAfter;
  };
  // A lower-case prefix is copied as it is; lines outside the blocks are not copied.
  const Case cases[] = {
      {"none marked", false, MessageAnswer::Ok, "", {"A"}},
      {"skip duplicate",
       true,
       MessageAnswer::Ok,
       "group:B\r\nb\r\nENDGR:\r\nGROUP:c\r\nc\r\nENDGR:\r\n",
       {"A", "B", "c"}},
      {"stop at duplicate", true, MessageAnswer::Cancel, "group:B\r\nb\r\nENDGR:\r\n", {"A", "B"}},
  };
  // Each case reopens a fresh copy of kTarget, so the bytes appended by one case never reach the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString target = openLibrary(kTarget);
    const QString source = path("source.lib");
    writeBytes(source, kSource);
    expectMerge(source, [&](MergeDialog& dialog) {
      if (c.markAll) dialog.markAllButton->click();
      dialog.nextButton->click();
      EXPECT_EQ(dialog.result(), QDialog::Accepted);
    });
    // Parts are copied in file order B, A, c. Ok skips A and still appends c. Cancel stops at A,
    // so only B's block, already written, remains.
    if (c.markAll) desktop.expectMessage(duplicate("A"), c.onDuplicate);
    main.mnuLib_MergeLib->trigger();
    EXPECT_EQ(readBytes(target), kTarget + c.appended);
    EXPECT_EQ(listed(), c.listedAfter);
  }
}

// The parts the library holds are read from its file when the merge runs, not taken from the
// list: a part another program added since the list was read is warned about, not copied again.
TEST_F(MergeTest, APartAnotherProgramAddedSinceTheListWasReadIsADuplicate) {
  const QString target = openLibrary(kTarget);
  const std::string theirs = kTarget + "GROUP:c\r\ntheirs\r\nENDGR:\r\n";
  // The file is changed behind the window after opening, so the list still shows only A.
  writeBytes(target, theirs);
  const QString source = path("source.lib");
  writeBytes(source, kSource);
  expectMerge(source, [](MergeDialog& dialog) {
    dialog.markAllButton->click();
    dialog.nextButton->click();
  });
  desktop.expectMessage(duplicate("A"), MessageAnswer::Ok)
      .expectMessage(duplicate("c"), MessageAnswer::Ok);
  main.mnuLib_MergeLib->trigger();
  EXPECT_EQ(readBytes(target), theirs + "group:B\r\nb\r\nENDGR:\r\n");
  EXPECT_EQ(listed(), QStringList({"A", "B", "c"}));
}

TEST_F(MergeTest, SourceThatIsTheOpenLibraryIsRefusedAndLeavesItUnchanged) {
  const QString target = openLibrary(kTarget);
  // The same file under another path.
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  // This resolves to the open library through "sub", which has to exist for the path to resolve.
  const QString samePath = path("sub/../parts.lib");
  expectMerge(samePath, [](MergeDialog& dialog) {
    dialog.markAllButton->click();
    dialog.nextButton->click();
  });
  desktop.expectMessage(
      {"エラー",
       "処理を続行できません。\r\n\r\n確認事項：同じファイルを取り込もうとしていませんか？",
       MessageIcon::Error, MessageButtons::Ok},
      MessageAnswer::Ok);
  main.mnuLib_MergeLib->trigger();
  EXPECT_EQ(readBytes(target), kTarget);
}

}  // namespace
