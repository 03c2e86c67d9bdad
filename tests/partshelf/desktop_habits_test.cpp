// Finding a part, the keys of the menus, the recent files and the window's place kept between
// runs, and where added, dropped or renamed parts show.
#include "desktop_habits.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "main_window_fixture.h"
#include "part_search.h"
#include "partshelf/add_part_dialog.h"
#include "toolkit/app_settings.h"
#include "toolkit/file_status_text.h"
#include "toolkit/qt_desktop.h"
#include "toolkit/recent_files_menu.h"
#include "toolkit/search_bar.h"

namespace partshelf_test {
namespace {

class DesktopHabitsTest : public MainWindowTest {
 protected:
  toolkit::SearchBar& bar() { return form->search->bar(); }
  // Opens the bar before setting the text, so it works whether or not a search is under way. An
  // empty text clears the filter, as used below.
  void type(const QString& text) {
    bar().open();
    bar().field()->setText(text);
  }
  // The names the list shows, in its order.
  QStringList shownNames() const {
    QStringList shown;
    // Reads whatever model the list shows, which is the narrowed one during a search, so only
    // visible rows are returned.
    const QAbstractItemModel* model = form->partList->model();
    for (int row = 0; row < model->rowCount(); ++row)
      shown << model->index(row, 0).data().toString();
    return shown;
  }
  void showActive() {
    form->show();
    form->activateWindow();
    // Key presses go to the active window. The assertion ends only this helper if the window never
    // activates.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
};

TEST_F(DesktopHabitsTest, SearchNarrowsTheListIgnoringCaseAndHalfwidthOrFullwidthForms) {
  // The names mix ASCII, fullwidth letters and digits, and halfwidth and fullwidth katakana, so
  // each case below crosses a case or width form.
  open(writeLibrary(QStringLiteral("mixed.lib"), {{u"R1608", kLandData},
                                                  {u"SOIC-8", kLandData},
                                                  {u"コネクタ 4P", kLandData},
                                                  {u"ｺﾈｸﾀ 2P", kLandData},
                                                  {u"ＳＯＩＣ-１４", kLandData},
                                                  {u"ガラスエポキシ", kLandData}}));
  EXPECT_FALSE(bar().isVisible());
  const struct {
    QString text;
    QStringList shown;
  } cases[] = {
      {QStringLiteral("soic"), {QStringLiteral("SOIC-8"), QStringLiteral("ＳＯＩＣ-１４")}},
      {QStringLiteral("ｺﾈｸﾀ"), {QStringLiteral("コネクタ 4P"), QStringLiteral("ｺﾈｸﾀ 2P")}},
      {QStringLiteral("コネクタ 2"), {QStringLiteral("ｺﾈｸﾀ 2P")}},
      {QStringLiteral("ｶﾞﾗｽ"), {QStringLiteral("ガラスエポキシ")}},
      {QStringLiteral("-14"), {QStringLiteral("ＳＯＩＣ-１４")}},
      {QStringLiteral("xyz"), {}},
  };
  // Each text replaces the previous one, and the matches keep collection order.
  for (const auto& c : cases) {
    type(c.text);
    EXPECT_EQ(shownNames(), c.shown) << c.text.toStdString();
  }
  // The filter follows the collection while it narrows: a part renamed into the search shows.
  type(QStringLiteral("soic"));
  // R1608 renamed into a lowercase match for soic shows first, because it is still row 0 of the
  // collection.
  apply(libcore::RenamePart{0, u"soic-16"});
  EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("soic-16"), QStringLiteral("SOIC-8"),
                                       QStringLiteral("ＳＯＩＣ-１４")}));
  // An empty text restores all six rows.
  type({});
  EXPECT_EQ(shownNames().size(), 6);
  // The search itself never changes the document.
  EXPECT_EQ(parts.count(), 6);
  EXPECT_EQ(parts.entry(0).name, u"soic-16");
}

TEST_F(DesktopHabitsTest, CommandsActOnTheSelectedPartWhileTheListIsNarrowed) {
  openThreeParts();
  // What the preview pane follows: the list's own selection, in collection rows.
  const QItemSelectionModel* collectionSelection = form->partList->selectionModel();
  // Among A, B and C, only C contains c.
  type(QStringLiteral("c"));
  ASSERT_EQ(shownNames(), QStringList{QStringLiteral("C")});
  form->partList->setCurrentIndex(form->partList->model()->index(0, 0));
  // selectedRow reports the collection row, 2, although C is row 0 of the narrowed list.
  EXPECT_EQ(form->partList->selectedRow(), 2);
  ASSERT_EQ(collectionSelection->selectedIndexes().size(), 1);
  EXPECT_EQ(collectionSelection->selectedIndexes().first().row(), 2);

  expectMessage(QStringLiteral("警告"), QStringLiteral("本当に\"C\"を削除してもよろしいですか？"),
                MessageIcon::Warning, MessageButtons::OkCancel, MessageAnswer::Ok);
  form->mnuParts_RemoveSelected->trigger();
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"A", u"B"}));
  // The removed part was the only match, so the narrowed list is empty while the search stays
  // open.
  EXPECT_TRUE(shownNames().isEmpty());

  // Esc ends the search: every part shows again, the one selected in the search stays selected.
  type(QStringLiteral("b"));
  form->partList->setCurrentIndex(form->partList->model()->index(0, 0));
  QTest::keyClick(bar().field(), Qt::Key_Escape);
  EXPECT_FALSE(bar().isVisible());
  EXPECT_TRUE(bar().field()->text().isEmpty());
  // The list is back on the window's own model and its original selection model, not the search's.
  EXPECT_EQ(form->partList->model(), &form->model());
  EXPECT_EQ(form->partList->selectionModel(), collectionSelection);
  EXPECT_EQ(shownNames(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
  // B was row 0 in the search and is row 1 of the collection.
  EXPECT_EQ(form->partList->selectedRow(), 1);
}

TEST_F(DesktopHabitsTest, AddedDroppedAndRenamedPartsAreSelectedAndShown) {
  openThreeParts();
  // The scripted desktop fills in the add dialog and confirms it when the dialog opens modally.
  desktop.expectModal(QStringLiteral("AddPartDialog"), [](QDialog& dialog) {
    auto& addDialog = static_cast<partshelf::AddPartDialog&>(dialog);
    addDialog.nameEdit->setText(QStringLiteral("NEW"));
    addDialog.dataEdit->setPlainText(QString::fromStdU16String(kLineData));
    addDialog.confirmButton->click();
  });
  form->mnuParts_Add->trigger();
  // The new part goes to the end, row 3, and is selected.
  EXPECT_EQ(form->partList->selectedRow(), 3);

  // A part dropped while a search hides it ends the search, so it can show.
  type(QStringLiteral("A"));
  QMimeData drop;
  drop.setText(QStringLiteral("DROPPED;") + QString::fromStdU16String(kLineData));
  // The dropped text is a name, a semicolon, then the data. Row -1 leaves the place to the model,
  // and the part lands at the end, row 4.
  ASSERT_TRUE(form->partList->model()->dropMimeData(&drop, Qt::CopyAction, -1, 0, {}));
  // DROPPED does not contain A, so the search bar closes to let the dropped part show.
  EXPECT_FALSE(bar().isVisible());
  EXPECT_EQ(form->partList->selectedRow(), 4);

  select(0);
  // Rejecting the rename changes nothing, and the selection stays on row 0.
  desktop.expectModal(QStringLiteral("RenameDialog"), [](QDialog& dialog) { dialog.reject(); });
  form->mnuParts_RenameSelected->trigger();
  EXPECT_EQ(form->partList->selectedRow(), 0);
}

TEST_F(DesktopHabitsTest, TileTooltipsGiveTheWholeName) {
  const std::u16string longName = u"コネクタ 2.54mm ピッチ 40P ストレート 基板直付け";
  open(writeLibrary(QStringLiteral("long.lib"), {{longName, kLandData}}));
  // The tooltip role carries the full name, however narrow the tile.
  EXPECT_EQ(form->model().index(0).data(Qt::ToolTipRole).toString(),
            QString::fromStdU16String(longName));
}

TEST_F(DesktopHabitsTest, KeysChooseTheMenuItemsTheMenusWouldOffer) {
  toolkit::AppSettings settings(QStringLiteral("partshelf-keys"));
  // The habits object installs the keys on the window and must live through the key presses below.
  partshelf::DesktopHabits habits(*form, settings);
  showActive();

  // Ctrl+F opens the search bar, Esc closes it again.
  QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(bar().isVisible());
  EXPECT_TRUE(bar().field()->hasFocus());
  QTest::keyClick(bar().field(), Qt::Key_Escape);
  EXPECT_FALSE(bar().isVisible());

  const QString path = writeLibrary(QStringLiteral("abc.lib"), {{u"A", kLandData}});
  // Ctrl+O must open the file chooser with this title. The scripted desktop returns the path.
  desktop.expectFileChosen(QStringLiteral("開く"), path);
  QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(desktop.verify());
  EXPECT_EQ(names(), std::vector<std::u16string>{u"A"});

  // Nothing changed: the File menu offers no save, so Ctrl+S does nothing.
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(desktop.verify());

  desktop.expectFileCancelled(QStringLiteral("名前を付けて保存"));
  // Save As stays offered when nothing changed, so Ctrl+Shift+S opens its chooser, which is
  // cancelled here.
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_TRUE(desktop.verify());

  select(0);
  desktop.expectModal(QStringLiteral("RenameDialog"), [](QDialog& dialog) { dialog.reject(); });
  // F2 is sent to the list and opens the rename dialog for the selected part.
  QTest::keyClick(form->partList, Qt::Key_F2);
  EXPECT_TRUE(desktop.verify());

  // The document was left unmodified, so Ctrl+N empties it with no save prompt expected.
  QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(parts.count(), 0);
  // Ctrl+Q closes the window.
  QTest::keyClick(form.get(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(DesktopHabitsTest, RecentFilesAndTheWindowsPlaceSurviveARestart) {
  const QString first = writeLibrary(QStringLiteral("first.lib"), {{u"A", kLandData}});
  const QString second = writeLibrary(QStringLiteral("second.lib"), {{u"B", kLandData}});
  {
    // The scope stands for the first run: leaving it destroys the habits and settings, as a
    // closing program would.
    toolkit::AppSettings settings(QStringLiteral("partshelf-restart"));
    partshelf::DesktopHabits habits(*form, settings);
    form->show();
    // Only this size is checked in the next run.
    form->setGeometry(120, 90, 530, 410);
    open(first);
    open(second);
    // Opening first again moves it to the top, so the list holds two entries, first then second,
    // not three.
    open(first);
    form->hide();
  }

  // The next run: a new window over the same settings.
  toolkit::AppSettings settings(QStringLiteral("partshelf-restart"));
  partshelf::MainWindow next(desktop);
  partshelf::DesktopHabits habits(next, settings);
  EXPECT_EQ(next.geometry().size(), QSize(530, 410));

  // The recent items are built when the File menu is about to show, so the signal is emitted by
  // hand.
  emit next.mnuFile_Main->aboutToShow();
  const std::vector<QAction*>& items = habits.recentFiles().items();
  ASSERT_EQ(items.size(), 2u);
  // Items are numbered from 1 with an ampersand accelerator and carry the full path.
  EXPECT_EQ(items[0]->text(), QStringLiteral("&1 ") + first);
  EXPECT_EQ(items[1]->text(), QStringLiteral("&2 ") + second);
  // After the items of the File menu, which keep their order.
  const QList<QAction*> menu = next.mnuFile_Main->actions();
  // The recent items are placed after the exit item.
  EXPECT_LT(menu.indexOf(next.mnuFile_AppExit), menu.indexOf(items[0]));

  // Triggering the second item opens second.lib in the new window. The trailing [*] is Qt's
  // placeholder for the modified mark.
  items[1]->trigger();
  EXPECT_EQ(next.windowTitle(), kAppTitle + QStringLiteral(" - ") + second + QStringLiteral("[*]"));
  EXPECT_EQ(next.document().count(), 1);
}

// A recent file that is gone says so with its path and the system's reason, keeps the library
// that is open as it was, and may be taken out of the list.
TEST_F(DesktopHabitsTest, ARecentFileThatIsGoneKeepsTheLibraryAndMayLeaveTheList) {
  toolkit::AppSettings settings(QStringLiteral("partshelf-gone"));
  partshelf::DesktopHabits habits(*form, settings);
  const QString gone = writeLibrary(QStringLiteral("gone.lib"), {{u"G", kLandData}});
  open(gone);
  const QString kept = writeLibrary(QStringLiteral("kept.lib"), {{u"K", kLandData}});
  open(kept);
  apply(libcore::RenamePart{0, u"K-2"});
  // gone.lib was opened, so it stays in the recent list, but it can no longer be read.
  QFile::remove(gone);

  // The same failed open is tried twice: the No answer keeps the entry, and the Yes answer removes
  // it.
  for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
    emit form->mnuFile_Main->aboutToShow();
    ASSERT_EQ(habits.recentFiles().items().size(), 2u);
    // The rename left the open library modified, so the save prompt comes first. Answering No goes
    // on without saving.
    expectMessage(QStringLiteral("保存しますか？"),
                  QStringLiteral("現在編集中のﾌｧｲﾙは変更後に保存されていません."),
                  MessageIcon::Warning, MessageButtons::YesNoCancel, MessageAnswer::No);
    // The error detail is the path, CR LF, then the halfwidth text for the same error the test
    // gets by reading the file itself.
    desktop.expectMessage(
        {QStringLiteral("ｴﾗｰ"), QStringLiteral("部品ﾃﾞｰﾀの読み込みｴﾗｰ."), MessageIcon::Error,
         MessageButtons::Ok,
         gone + QStringLiteral("\r\n") +
             QString::fromStdU16String(toolkit::fileStatusText(
                 toolkit::readWholeFile(gone.toStdString()).error, toolkit::TextStyle::Halfwidth))},
        MessageAnswer::Ok);
    expectMessage(QStringLiteral("削除しますか？"),
                  QStringLiteral("最近使ったﾌｧｲﾙの一覧から\"%1\"を削除しますか？").arg(gone),
                  MessageIcon::Question, MessageButtons::YesNo, answer);
    // Item 1 is gone.lib, because kept.lib was opened last.
    habits.recentFiles().items()[1]->trigger();
    EXPECT_TRUE(desktop.verify());
    // After the failure, the open library keeps its renamed part, its modified flag and its title.
    EXPECT_EQ(names(), std::vector<std::u16string>{u"K-2"});
    EXPECT_TRUE(parts.isModified());
    EXPECT_EQ(shownTitle(), titleOf(kept, true));
  }
  // After the Yes answer, only kept.lib remains.
  EXPECT_EQ(settings.recentFiles(), QStringList{kept});
}

TEST(AppSettings, KeepsTheLastEightRecentFilesMostRecentFirst) {
  toolkit::AppSettings settings(QStringLiteral("partshelf-recent"));
  // Ten paths leave 10 down to 3 in the list. Adding 5 again moves it to the front without a
  // duplicate, and 1 and 2 have fallen off the eight.
  for (int i = 1; i <= 10; ++i)
    settings.addRecentFile(QStringLiteral("/libs/%1.lib").arg(i));
  settings.addRecentFile(QStringLiteral("/libs/5.lib"));
  EXPECT_EQ(settings.recentFiles(),
            (QStringList{"/libs/5.lib", "/libs/10.lib", "/libs/9.lib", "/libs/8.lib", "/libs/7.lib",
                         "/libs/6.lib", "/libs/4.lib", "/libs/3.lib"}));
  // A fresh settings object under the same name reads the same list, so the list was stored and
  // not only held in memory.
  EXPECT_EQ(toolkit::AppSettings(QStringLiteral("partshelf-recent")).recentFiles(),
            settings.recentFiles());
}

// Qt's own texts are Japanese like the rest: a message box's buttons, as the real desktop shows
// them (the programs and the tests install the same translation).
TEST(JapaneseTexts, MessageBoxButtonsAreJapanese) {
  QStringList buttons;
  // The box is modal, so a zero timer runs inside its event loop to read the button texts and then
  // close the box with Cancel.
  QTimer::singleShot(0, [&buttons] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    for (const QMessageBox::StandardButton button :
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
      buttons << box->button(button)->text();
    box->button(QMessageBox::Cancel)->click();
  });
  toolkit::QtDesktop desktop;
  // QtDesktop shows a real QMessageBox, so the answer is the Cancel the timer clicked.
  EXPECT_EQ(desktop.messageBox(nullptr, {QStringLiteral("保存しますか？"),
                                         QStringLiteral("?"),
                                         MessageIcon::Warning,
                                         MessageButtons::YesNoCancel,
                                         {}}),
            MessageAnswer::Cancel);
  EXPECT_EQ(buttons, (QStringList{QStringLiteral("はい(&Y)"), QStringLiteral("いいえ(&N)"),
                                  QStringLiteral("キャンセル")}));
}

}  // namespace
}  // namespace partshelf_test
