#include <gtest/gtest.h>

#include <QAction>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "library_test_fixture.h"
#include "part_edit_dialog.h"
#include "toolkit/app.h"
#include "toolkit/help_viewer.h"

namespace {

using toolkit::FileDialogRequest;
using toolkit::MessageAnswer;
using toolkit::MessageBoxRequest;
using toolkit::MessageButtons;
using toolkit::MessageIcon;

const QString kTitle = "Orvane ライブラリマネージャ";
const std::string kThreeParts =
    "[Library]\r\nGROUP:beta\r\nb1\r\nENDGR:\r\n; note\r\ngroup:Alpha\r\na1\r\na2\r\nENDGR:\r\n"
    "GROUP:gamma\r\nENDGR:\r\n";

using MainWindowTest = LibraryTest;

// Captions of a menu's items in order, separators as "-".
QStringList captions(const QList<QAction*>& actions) {
  QStringList texts;
  for (const QAction* action : actions)
    texts << (action->isSeparator() ? "-" : action->text()) + "=" + action->objectName();
  return texts;
}

void rightClick(QListWidget& list, int row) {
  const QPoint at = list.visualItemRect(list.item(row)).center();
  QTest::mouseClick(list.viewport(), Qt::RightButton, {}, at);
}

TEST_F(MainWindowTest, StartsWithoutLibraryAndTheMenusOfTheClassicProgram) {
  EXPECT_EQ(main.windowTitle(), kTitle);
  EXPECT_EQ(main.nameList->count(), 0);
  EXPECT_FALSE(main.mnuFile_LibraryPropaty->isEnabled());
  EXPECT_FALSE(main.mnuLib_Main->menuAction()->isEnabled());

  EXPECT_EQ(captions(main.menuBar()->actions()),
            QStringList({"ファイル(&F)=", "ライブラリ(&L)=", "|=mnuSeparator_1", "ヘルプ(&H)="}));
  EXPECT_FALSE(main.mnuSeparator_1->isEnabled());
  EXPECT_EQ(captions(main.mnuFile_Main->actions()),
            QStringList({"ライブラリファイルの新規作成(&N)=mnuFile_NewLibrary",
                         "ライブラリファイルを開く(&O)=mnuFile_OpenLibrary", "-=mnuFile_Line1",
                         "ライブラリファイルのプロパティ(&P)=mnuFile_LibraryPropaty",
                         "-=mnuFile_Line2", "ライブラリマネージャの終了(&X)=mnuFile_Quit"}));
  EXPECT_EQ(captions(main.mnuLib_Main->actions()),
            QStringList({"部品の追加(&A)=mnuLib_AddCpnt", "部品の編集(&E)=mnuLib_EditCpnt",
                         "-=mnuLib_Line1", "部品の削除(&D)=mnuLib_RemoveCpnt", "-=mnuLib_Line2",
                         "別のライブラリを取り込む(&M)=mnuLib_MergeLib",
                         // Finding a name, beyond the classic items.
                         "-=mnuLib_Line3", "検索(&F)=mnuLib_Find"}));
  EXPECT_EQ(captions(main.mnuHelp_Main->actions()),
            QStringList({"簡易マニュアル(&M)...=mnuHelp_Manual", "-=mnuHelp_Line1",
                         "バージョン情報(&A)...=mnuHelp_Version"}));
}

TEST_F(MainWindowTest, OpenTitlesWithFileNameAndListsNamesIgnoringCase) {
  const QString file = path("parts.lib");
  writeBytes(file,
             "GROUP:beta\r\nENDGR:\r\ngroup:Alpha\r\nENDGR:\r\nGROUP:\r\nENDGR:\r\nGROUP:alpha\r\n"
             "GROUP:Gamma \r\nENDGR:\r\nGROUP:beta\r\nENDGR:\r\n");
  desktop.expectFileDialog("ライブラリファイルを開く",
                           {toolkit::FileDialogResult::Outcome::Chosen, file},
                           [](const FileDialogRequest& request) {
                             EXPECT_EQ(request.mode, FileDialogRequest::Mode::Open);
                             EXPECT_EQ(request.filter, "Orvaneライブラリファイル(*.lib)|*.lib");
                             EXPECT_EQ(request.defaultExt, "lib");
                             EXPECT_EQ(request.initialDir, toolkit::appPath());
                             EXPECT_TRUE(request.fileMustExist);
                           });
  main.mnuFile_OpenLibrary->trigger();

  EXPECT_EQ(main.windowTitle(), kTitle + " - parts.lib");
  EXPECT_EQ(main.currentFile, file);
  EXPECT_TRUE(main.mnuFile_LibraryPropaty->isEnabled());
  EXPECT_TRUE(main.mnuLib_Main->menuAction()->isEnabled());
  // Equal but for case: file order. Every header line is listed, the empty name included.
  EXPECT_EQ(listed(), QStringList({"", "Alpha", "alpha", "beta", "beta", "Gamma "}));

  // A cancelled open changes nothing; the next dialog offers the last chosen file.
  desktop.expectFileDialog(
      "ライブラリファイルを開く", {toolkit::FileDialogResult::Outcome::Cancelled, {}},
      [&](const FileDialogRequest& request) { EXPECT_EQ(request.fileName, file); });
  main.mnuFile_OpenLibrary->trigger();
  EXPECT_EQ(main.windowTitle(), kTitle + " - parts.lib");
  EXPECT_EQ(main.currentFile, file);
  EXPECT_EQ(main.nameList->count(), 6);
}

TEST_F(MainWindowTest, NewLibraryHoldsTheSectionLineAndEmptiesTheList) {
  openLibrary(kThreeParts, "old.lib");
  const QString file = path("new.lib");
  writeBytes(file, "GROUP:lost\r\nENDGR:\r\n");  // overwriting was confirmed in the dialog
  desktop.expectFileDialog("ライブラリファイルの新規作成",
                           {toolkit::FileDialogResult::Outcome::Chosen, file},
                           [](const FileDialogRequest& request) {
                             EXPECT_EQ(request.mode, FileDialogRequest::Mode::Save);
                             EXPECT_EQ(request.filter, "Orvaneライブラリファイル(*.lib)|*.lib");
                             EXPECT_EQ(request.defaultExt, "lib");
                             EXPECT_TRUE(request.folderMustExist);
                             EXPECT_TRUE(request.confirmOverwrite);
                           });
  main.mnuFile_NewLibrary->trigger();

  EXPECT_EQ(readBytes(file), "[Library]\r\n");
  EXPECT_EQ(main.currentFile, file);
  EXPECT_EQ(main.windowTitle(), kTitle + " - new.lib");
  EXPECT_EQ(main.nameList->count(), 0);

  desktop.expectFileCancelled("ライブラリファイルの新規作成");
  main.mnuFile_NewLibrary->trigger();
  EXPECT_EQ(main.currentFile, file);
  EXPECT_EQ(readBytes(file), "[Library]\r\n");
}

// A New that fails leaves the window on the library it showed, so the next part goes into that
// library and no file without its first line comes about.
TEST_F(MainWindowTest, FailedNewLibraryReportsAndStaysOnTheLibraryItHad) {
  struct Case {
    const char* what;
    QString file;
    int writesBeforeFault;  // -1: no fault
    QString detail;         // why, below the message
  };
  const std::string previous = "GROUP:kept\r\nENDGR:\r\n";
  const QString existing = path("existing.lib");
  writeBytes(existing, previous);
  for (const Case& c : {Case{"missing folder", path("missing/new.lib"), -1, writeFailure(ENOENT)},
                        Case{"write failure", existing, 0, writeFailure(EIO)}}) {
    SCOPED_TRACE(c.what);
    const QString library = openLibrary(kThreeParts);
    const QStringList shown = listed();
    desktop.expectFileChosen("ライブラリファイルの新規作成", c.file)
        .expectMessage({"エラー", "新規作成できませんでした。", MessageIcon::Warning,
                        MessageButtons::Ok, c.detail},
                       MessageAnswer::Ok);
    if (c.writesBeforeFault >= 0) toolkit::failWritesAfter(c.writesBeforeFault);
    main.mnuFile_NewLibrary->trigger();
    toolkit::clearWriteFaults();

    EXPECT_EQ(main.currentFile, library);
    EXPECT_EQ(main.windowTitle(), kTitle + " - parts.lib");
    EXPECT_EQ(listed(), shown);

    desktop
        .expectModal("PartEditDialog",
                     [](QDialog& dialog) {
                       auto& form = static_cast<PartEditDialog&>(dialog);
                       form.nameEdit->setText("added");
                       form.saveButton->click();
                     })
        .expectMessage(
            {"完了", "部品(added)を登録しました。", MessageIcon::Information, MessageButtons::Ok},
            MessageAnswer::Ok);
    main.mnuLib_AddCpnt->trigger();
    EXPECT_EQ(readBytes(library), kThreeParts + "GROUP:added\r\n\r\nENDGR:\r\n");
  }
  EXPECT_EQ(readBytes(existing), previous);
  EXPECT_FALSE(QFileInfo::exists(path("missing/new.lib")));

  // A dialog that fails before a file is chosen reports the same and changes nothing.
  const QString before = main.currentFile;
  desktop
      .expectFileDialog("ライブラリファイルの新規作成",
                        {toolkit::FileDialogResult::Outcome::Failed, {}})
      .expectMessage(
          {"エラー", "新規作成できませんでした。", MessageIcon::Warning, MessageButtons::Ok},
          MessageAnswer::Ok);
  main.mnuFile_NewLibrary->trigger();
  EXPECT_EQ(main.currentFile, before);
}

// Every command writes into the open library, so a board file is not opened as one, whichever
// way it is chosen: the window stays on the library it had and the board is not touched.
TEST_F(MainWindowTest, ABoardFileIsRefusedByContentOrByName) {
  const std::string board = "PCB\r\n[DrawItems]\r\nGROUP:U1\r\nENDGR:\r\nLINE:1\r\n";
  struct Case {
    const char* what;
    QString fileName;
    std::string bytes;
    bool fromCommandLine;
  };
  const Case cases[] = {
      {"board content, open dialog", "board.lib", board, false},
      {"board name, open dialog", "BOARD.Pcb", "[Library]\r\n", false},
      {"board content, command line", "board.lib", board, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString library = openLibrary(kThreeParts);
    const QString file = path(c.fileName);
    writeBytes(file, c.bytes);
    if (!c.fromCommandLine) desktop.expectFileChosen("ライブラリファイルを開く", file);
    desktop.expectMessage(
        {"エラー",
         c.fileName + "はPCBファイルです。PCBファイルはライブラリとして開けません。\r\n"
                      "部品を取り込むときは、ライブラリを開いてから"
                      "「別のライブラリを取り込む」を使ってください。",
         MessageIcon::Warning, MessageButtons::Ok},
        MessageAnswer::Ok);
    if (c.fromCommandLine) {
      EXPECT_FALSE(main.openLibraryFile(file));
    } else {
      main.mnuFile_OpenLibrary->trigger();
    }
    EXPECT_EQ(main.currentFile, library);
    EXPECT_EQ(main.windowTitle(), kTitle + " - parts.lib");
    EXPECT_EQ(listed(), QStringList({"Alpha", "beta", "gamma"}));
    EXPECT_EQ(readBytes(file), c.bytes);
  }

  // Nor is a new library made under a board's name.
  const QString file = path("new.pcb");
  desktop.expectFileChosen("ライブラリファイルの新規作成", file)
      .expectMessage(
          {"エラー", "new.pcbはPCBファイルです。PCBファイルをライブラリにすることはできません。",
           MessageIcon::Warning, MessageButtons::Ok},
          MessageAnswer::Ok);
  main.mnuFile_NewLibrary->trigger();
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_EQ(main.windowTitle(), kTitle + " - parts.lib");
}

// After a command the list shows the library anew, but the user keeps their place: the selected
// name stays selected (while the library holds it) and the name at the top stays at the top.
TEST_F(MainWindowTest, ACommandKeepsTheSelectionAndTheScrollPosition) {
  std::string library = "[Library]\r\n";
  for (int i = 0; i < 300; ++i)
    library += "GROUP:P" + std::to_string(1000 + i) + "\r\nENDGR:\r\n";
  const QString file = openLibrary(library);
  // What the list shows at its top once it has caught up with the change, as it has when painted.
  const auto topName = [this] {
    QCoreApplication::processEvents();
    const QListWidgetItem* top = main.nameList->itemAt(0, 0);
    return top ? top->text() : QString();
  };
  main.nameList->scrollToItem(main.nameList->item(200), QAbstractItemView::PositionAtTop);
  select("P1210");
  ASSERT_EQ(topName(), "P1200");

  // A command that changes nothing above: the same view.
  desktop.expectModal("PartEditDialog",
                      [](QDialog& dialog) { static_cast<QDialog&>(dialog).reject(); });
  main.mnuLib_AddCpnt->trigger();
  EXPECT_EQ(topName(), "P1200");
  ASSERT_EQ(main.nameList->selectedItems().size(), 1);
  EXPECT_EQ(main.nameList->selectedItems().constFirst()->text(), "P1210");

  // Another program added a part that sorts above the view: the view stays on the same names.
  writeBytes(file, readBytes(file) + "GROUP:A0001\r\nENDGR:\r\n");
  desktop.expectModal("PartEditDialog",
                      [](QDialog& dialog) { static_cast<QDialog&>(dialog).reject(); });
  main.mnuLib_AddCpnt->trigger();
  EXPECT_EQ(main.nameList->count(), 301);
  EXPECT_EQ(topName(), "P1200");
  ASSERT_EQ(main.nameList->selectedItems().size(), 1);
  EXPECT_EQ(main.nameList->selectedItems().constFirst()->text(), "P1210");

  // The selected part removed: nothing selected, and the view stays where it was.
  desktop.expectMessage({"削除", "選択されている部品(P1210)を削除しますか？", MessageIcon::Question,
                         MessageButtons::YesNo},
                        MessageAnswer::Yes);
  main.mnuLib_RemoveCpnt->trigger();
  EXPECT_TRUE(main.nameList->selectedItems().isEmpty());
  EXPECT_EQ(topName(), "P1200");
  EXPECT_EQ(main.nameList->count(), 300);
  EXPECT_EQ(readBytes(file).find("P1210"), std::string::npos);

  // Another program changed the library throughout (parts before and after the view): the list
  // is shown anew, the selected name still selected and at the same place in the view.
  select("P1220");
  std::string changed = "[Library]\r\n";
  for (int i = 0; i < 100; ++i)
    changed += "GROUP:A" + std::to_string(1000 + i) + "\r\nENDGR:\r\n";
  writeBytes(file, changed + readBytes(file).substr(11));
  desktop.expectModal("PartEditDialog",
                      [](QDialog& dialog) { static_cast<QDialog&>(dialog).reject(); });
  main.mnuLib_AddCpnt->trigger();
  EXPECT_EQ(main.nameList->count(), 400);
  EXPECT_EQ(topName(), "P1200");
  ASSERT_EQ(main.nameList->selectedItems().size(), 1);
  EXPECT_EQ(main.nameList->selectedItems().constFirst()->text(), "P1220");
}

TEST_F(MainWindowTest, PropertiesShowPathAndListedCount) {
  const QString file = openLibrary(kThreeParts);
  desktop.expectMessage({"プロパティ", "ファイル名：" + file + "\r\n\r\n登録されている部品数：3個",
                         MessageIcon::Information, MessageButtons::Ok},
                        MessageAnswer::Ok);
  main.mnuFile_LibraryPropaty->trigger();
}

TEST_F(MainWindowTest, RemoveAsksAndRemovesOnlyOnYes) {
  const QString file = openLibrary(kThreeParts);
  const MessageBoxRequest question{"削除", "選択されている部品(beta)を削除しますか？",
                                   MessageIcon::Question, MessageButtons::YesNo};

  // Nothing selected: no question.
  main.mnuLib_RemoveCpnt->trigger();

  select("beta");
  desktop.expectMessage(question, MessageAnswer::No);
  main.mnuLib_RemoveCpnt->trigger();
  EXPECT_EQ(readBytes(file), kThreeParts);

  desktop.expectMessage(question, MessageAnswer::Yes);
  main.mnuLib_RemoveCpnt->trigger();
  EXPECT_EQ(
      readBytes(file),
      "[Library]\r\n; note\r\ngroup:Alpha\r\na1\r\na2\r\nENDGR:\r\nGROUP:gamma\r\nENDGR:\r\n");
  EXPECT_EQ(listed(), QStringList({"Alpha", "gamma"}));

  // A part listed from a header in any letter case is removed like any other.
  select("Alpha");
  desktop.expectMessage({"削除", "選択されている部品(Alpha)を削除しますか？", MessageIcon::Question,
                         MessageButtons::YesNo},
                        MessageAnswer::Yes);
  main.mnuLib_RemoveCpnt->trigger();
  EXPECT_EQ(readBytes(file), "[Library]\r\n; note\r\nGROUP:gamma\r\nENDGR:\r\n");
  EXPECT_EQ(listed(), QStringList({"gamma"}));
}

// A part that is gone from the file by the time it is removed (another program changed it) is
// reported, not passed over as removed; the list then shows the file as it is.
TEST_F(MainWindowTest, RemovingAPartTheFileNoLongerHoldsSaysSo) {
  const QString file = openLibrary(kThreeParts);
  const std::string changed = "[Library]\r\nGROUP:gamma\r\nENDGR:\r\n";
  writeBytes(file, changed);
  select("beta");
  desktop
      .expectMessage({"削除", "選択されている部品(beta)を削除しますか？", MessageIcon::Question,
                      MessageButtons::YesNo},
                     MessageAnswer::Yes)
      .expectMessage({"削除", "部品(beta)は見つかりませんでした。", MessageIcon::Information,
                      MessageButtons::Ok},
                     MessageAnswer::Ok);
  main.mnuLib_RemoveCpnt->trigger();
  EXPECT_EQ(readBytes(file), changed);
  EXPECT_EQ(listed(), QStringList({"gamma"}));
}

TEST_F(MainWindowTest, AFailedRemovalIsReportedAndLeavesTheLibrary) {
  const QString file = openLibrary(kThreeParts);
  select("beta");
  desktop
      .expectMessage({"削除", "選択されている部品(beta)を削除しますか？", MessageIcon::Question,
                      MessageButtons::YesNo},
                     MessageAnswer::Yes)
      .expectMessage({"エラー", "部品(beta)を削除できませんでした。", MessageIcon::Warning,
                      MessageButtons::Ok, writeFailure(EIO)},
                     MessageAnswer::Ok);
  toolkit::failWritesAfter(0);
  main.mnuLib_RemoveCpnt->trigger();
  toolkit::clearWriteFaults();
  EXPECT_EQ(readBytes(file), kThreeParts);
  EXPECT_EQ(listed(), QStringList({"Alpha", "beta", "gamma"}));
}

TEST_F(MainWindowTest, KeysInTheNameListNeitherEditNorRemove) {
  // The Enter that confirms a dialog is released over the list. No key of the list is bound to
  // a command, so neither that release nor a whole key stroke there opens or removes anything.
  const QString file = openLibrary(kThreeParts);
  select("beta");
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Delete}) {
    QTest::keyRelease(main.nameList, key);
    QTest::keyClick(main.nameList, key);
  }
  EXPECT_EQ(readBytes(file), kThreeParts);
  EXPECT_EQ(listed(), QStringList({"Alpha", "beta", "gamma"}));
}

TEST_F(MainWindowTest, RightButtonPopsUpLibraryMenuOnlyWithALibraryAndKeepsTheSelection) {
  // No library: the list is empty, so give it an entry to click on.
  main.nameList->addItem("x");
  rightClick(*main.nameList, 0);
  EXPECT_FALSE(main.mnuLib_Main->isVisible());
  main.nameList->clear();

  openLibrary(kThreeParts);
  select("Alpha");
  rightClick(*main.nameList, 1);
  EXPECT_TRUE(main.mnuLib_Main->isVisible());
  main.mnuLib_Main->hide();
  ASSERT_EQ(main.nameList->selectedItems().size(), 1);
  EXPECT_EQ(main.nameList->selectedItems().constFirst()->text(), "Alpha");
}

TEST_F(MainWindowTest, MergeRebuildsTheListEvenWhenTheSourceIsNotChosen) {
  const QString file = openLibrary(kThreeParts);
  writeBytes(file, "GROUP:changed\r\nENDGR:\r\n");
  desktop.expectFileCancelled("ライブラリファイルを開く");
  main.mnuLib_MergeLib->trigger();
  EXPECT_EQ(listed(), QStringList({"changed"}));
}

TEST_F(MainWindowTest, VersionAndManual) {
  desktop.expectMessage({"Orvane ライブラリマネージャのバージョン情報",
                         "Orvane ライブラリマネージャ\r\n\r\nバージョン 1.00\r\n\r\n"
                         "作成：partshelf 開発チーム",
                         MessageIcon::Information, MessageButtons::Ok},
                        MessageAnswer::Ok);
  main.mnuHelp_Version->trigger();

  desktop.expectOpenExternal(toolkit::appPath() + "\\説明書.txt");
  main.mnuHelp_Manual->trigger();
  ASSERT_TRUE(desktop.verify());

  // Nothing on this desktop opens text files: the manual shows in the program's own reader.
  desktop.expectOpenExternal(toolkit::appPath() + "\\説明書.txt", false);
  desktop.expectModal("HelpViewer", [](QDialog& dialog) {
    const auto& viewer = static_cast<toolkit::HelpViewer&>(dialog);
    EXPECT_EQ(viewer.windowTitle(), "簡易マニュアル");
    EXPECT_TRUE(viewer.textView->toPlainText().startsWith("Orvane ライブラリマネージャ 1.00"));
    viewer.closeButton->click();
  });
  main.mnuHelp_Manual->trigger();
}

}  // namespace
