// partshelf1 like other desktop programs: finding a name, keys for the File menu, the recent
// files and a library named on the command line.
#include "classic_desktop_habits.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include "library_test_fixture.h"
#include "name_search.h"
#include "start_file.h"
#include "toolkit/app_settings.h"
#include "toolkit/recent_files_menu.h"
#include "toolkit/search_bar.h"

namespace {

using toolkit::MessageAnswer;
using toolkit::MessageButtons;
using toolkit::MessageIcon;

const std::string kParts =
    "[Library]\r\nGROUP:SOIC-8\r\nENDGR:\r\nGROUP:\x83\x52\x83\x6c\x83\x4e\x83\x5e 4P\r\nENDGR:\r\n"
    "GROUP:R1608\r\nENDGR:\r\nGROUP:soic-14\r\nENDGR:\r\n";  // the second is コネクタ 4P

class ClassicDesktopHabitsTest : public LibraryTest {
 protected:
  NameSearch& search() { return *main.search; }
  void type(const QString& text) {
    search().bar().open();
    search().bar().field()->setText(text);
  }
  QStringList found() {
    QStringList names;
    const QAbstractItemModel* model = search().foundList().model();
    for (int row = 0; row < model->rowCount(); ++row)
      names << model->index(row, 0).data().toString();
    return names;
  }
};

TEST_F(ClassicDesktopHabitsTest, SearchShowsTheMatchingNamesOverTheFullList) {
  openLibrary(kParts);
  EXPECT_FALSE(search().bar().isVisible());
  EXPECT_FALSE(search().foundList().isVisible());

  type("ｺﾈｸﾀ");
  EXPECT_EQ(found(), QStringList{"コネクタ 4P"});
  type("SOIC");
  EXPECT_TRUE(search().foundList().isVisible());
  EXPECT_EQ(search().foundList().geometry(), main.nameList->rect());
  EXPECT_EQ(found(), (QStringList{"soic-14", "SOIC-8"}));
  // The name list keeps every name for the dialogs and the properties.
  EXPECT_EQ(listed().size(), 4);

  // Choosing a found name selects it in the name list, which the commands act on.
  search().foundList().setCurrentIndex(search().foundList().model()->index(1, 0));
  desktop.expectMessage({"削除",
                         "選択されている部品(SOIC-8)を削除しますか？",
                         MessageIcon::Question,
                         MessageButtons::YesNo,
                         {}},
                        MessageAnswer::Yes);
  main.mnuLib_RemoveCpnt->trigger();
  EXPECT_EQ(listed(), (QStringList{"R1608", "soic-14", "コネクタ 4P"}));
  EXPECT_EQ(found(), QStringList{"soic-14"});

  QTest::keyClick(search().bar().field(), Qt::Key_Escape);
  EXPECT_FALSE(search().bar().isVisible());
  EXPECT_FALSE(search().foundList().isVisible());
}

TEST_F(ClassicDesktopHabitsTest, FindChoosesTheFirstMatchAndTheKeysMoveIntoTheMatchesAndBack) {
  openLibrary(kParts);
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  QAction* find = search().bar().findItem();
  EXPECT_EQ(find->text(), "検索(&F)");
  EXPECT_EQ(find->shortcut(), QKeySequence(QKeySequence::Find));
  QTest::keyClick(&main, Qt::Key_F, Qt::ControlModifier);
  QLineEdit& field = *search().bar().field();
  ASSERT_TRUE(field.hasFocus());

  // Each text chooses its first match in the name list, which the commands act on.
  const struct {
    QString text;
    QString chosen;  // "" for none
    QString count;
  } cases[] = {{"soic", "soic-14", "2 / 4"}, {"8", "R1608", "2 / 4"}, {"xyz", "", "0 / 4"}};
  for (const auto& c : cases) {
    field.setText(c.text);
    const QList<QListWidgetItem*> chosen = main.nameList->selectedItems();
    EXPECT_EQ(chosen.isEmpty() ? QString() : chosen.constFirst()->text(), c.chosen)
        << c.text.toStdString();
    EXPECT_EQ(search().bar().countLabel()->text(), c.count) << c.text.toStdString();
  }
  // Nothing found: Enter stays in the field; then Enter goes into the matches.
  QTest::keyClick(&field, Qt::Key_Return);
  EXPECT_TRUE(field.hasFocus());
  field.setText("soic");
  QTest::keyClick(&field, Qt::Key_Return);
  EXPECT_TRUE(search().foundList().hasFocus());
  QTest::keyClick(&search().foundList(), Qt::Key_Down);
  EXPECT_EQ(main.nameList->currentItem()->text(), "SOIC-8");

  // Esc in the matches ends the search, back in the name list with the choice kept.
  QTest::keyClick(&search().foundList(), Qt::Key_Escape);
  EXPECT_FALSE(search().bar().isVisible());
  EXPECT_TRUE(main.nameList->hasFocus());
  ASSERT_EQ(main.nameList->selectedItems().size(), 1);
  EXPECT_EQ(main.nameList->selectedItems().constFirst()->text(), "SOIC-8");
}

TEST_F(ClassicDesktopHabitsTest, RightButtonOnTheFoundNamesOpensTheLibraryMenuWithoutSelecting) {
  openLibrary(kParts);
  type("soic");
  ASSERT_EQ(found(), (QStringList{"soic-14", "SOIC-8"}));
  QListView& list = search().foundList();
  const QPoint at = list.visualRect(list.model()->index(1, 0)).center();
  QTest::mouseClick(list.viewport(), Qt::RightButton, {}, at);
  EXPECT_TRUE(main.mnuLib_Main->isVisible());
  main.mnuLib_Main->hide();
  // The first match stays the chosen one.
  EXPECT_EQ(main.nameList->selectedItems().size(), 1);
  EXPECT_EQ(main.nameList->selectedItems().constFirst()->text(), "soic-14");
}

TEST_F(ClassicDesktopHabitsTest, KeysRecentFilesAndACommandLineFile) {
  toolkit::AppSettings settings("partshelf1-test");
  ClassicDesktopHabits habits(main, settings);
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

  const QString first = path("first.lib");
  writeBytes(first, kParts);
  desktop.expectFileChosen("ライブラリファイルを開く", first);
  QTest::keyClick(&main, Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(desktop.verify());
  EXPECT_EQ(listed().size(), 4);

  QTest::keyClick(&main, Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(main.search->bar().field()->hasFocus());
  QTest::keyClick(main.search->bar().field(), Qt::Key_Escape);

  desktop.expectFileCancelled("ライブラリファイルの新規作成");
  QTest::keyClick(&main, Qt::Key_N, Qt::ControlModifier);
  EXPECT_TRUE(desktop.verify());

  // Started with a file name; one that names no file changes nothing.
  EXPECT_FALSE(main.openLibraryFile(path("missing.lib")));
  EXPECT_FALSE(main.openLibraryFile(dir.path()));
  EXPECT_EQ(main.currentFile, first);
  const QString second = path("second.lib");
  writeBytes(second, "[Library]\r\nGROUP:X\r\nENDGR:\r\n");
  EXPECT_TRUE(main.openLibraryFile(second));
  EXPECT_EQ(main.windowTitle(), "Orvane ライブラリマネージャ - second.lib");
  EXPECT_EQ(main.currentFile, second);
  EXPECT_EQ(listed(), QStringList{"X"});
  EXPECT_TRUE(main.mnuLib_Main->menuAction()->isEnabled());

  emit main.mnuFile_Main->aboutToShow();
  const std::vector<QAction*>& items = habits.recentFiles().items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->text(), "&1 " + second);
  items[1]->trigger();
  EXPECT_EQ(main.currentFile, first);
  EXPECT_EQ(listed().size(), 4);

  QTest::keyClick(&main, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(main.isVisible());
}

}  // namespace

namespace {

// A file manager or a terminal names a library that is gone, or a folder: the window says which
// and why, and stays as it was.
TEST_F(ClassicDesktopHabitsTest, ALibraryNamedAtStartThatIsNoFileIsReportedInTheWindow) {
  const QString first = openLibrary(kParts, "first.lib");
  const struct {
    QString path;
    QString why;
  } cases[] = {
      {path("missing.lib"), "ファイルが見つかりません。"},
      {dir.path(), "通常のファイルではありません。\n(フォルダです)"},
  };
  for (const auto& c : cases) {
    desktop.expectMessage({"エラー", "ライブラリファイル(" + c.path + ")を開けませんでした。",
                           MessageIcon::Warning, MessageButtons::Ok, c.why},
                          MessageAnswer::Ok);
    openStartFile(main, desktop, c.path);
    EXPECT_TRUE(desktop.verify());
    EXPECT_EQ(main.currentFile, first);
    EXPECT_EQ(listed().size(), 4);
  }
  const QString second = path("second.lib");
  writeBytes(second, "[Library]\r\nGROUP:X\r\nENDGR:\r\n");
  openStartFile(main, desktop, second);
  EXPECT_EQ(main.currentFile, second);
}

}  // namespace
