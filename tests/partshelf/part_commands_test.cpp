// Commands on parts: adding, renaming, editing and removing through the menus, the list's keys
// and buttons; help, the import hint and the about box.
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "main_window_fixture.h"
#include "partshelf/add_part_dialog.h"
#include "partshelf/part_data_dialog.h"
#include "partshelf/part_data_text.h"
#include "partshelf/rename_dialog.h"
#include "toolkit/app.h"
#include "toolkit/help_viewer.h"

namespace partshelf_test {
namespace {

// Queues on the scripted desktop the exact removal warning, answered with `answer`. The name goes
// between the quotes as given, so a name that holds quotes itself (as in the one-part test below)
// must show in the question unchanged.
void expectRemoveQuestion(toolkit::ScriptedDesktop& desktop, const QString& name,
                          MessageAnswer answer) {
  desktop.expectMessage(
      {QStringLiteral("警告"), QStringLiteral("本当に\"%1\"を削除してもよろしいですか？").arg(name),
       MessageIcon::Warning, MessageButtons::OkCancel},
      answer);
}

TEST_F(MainWindowTest, RemoveAsksThenRemovesTheSelectedPart) {
  openThreeParts();
  select(1);
  expectRemoveQuestion(desktop, QStringLiteral("B"), MessageAnswer::Cancel);
  form->mnuParts_RemoveSelected->trigger();
  // Cancel leaves all three parts and does not mark the library changed.
  EXPECT_EQ(parts.count(), 3);
  EXPECT_FALSE(parts.isModified());

  expectRemoveQuestion(desktop, QStringLiteral("B"), MessageAnswer::Ok);
  form->mnuParts_RemoveSelected->trigger();
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"A", u"C"}));
  // Identities are not renumbered by position: B's identity 1 goes away while C keeps 2.
  EXPECT_EQ(partIds(), (std::vector<int>{0, 2}));
  // dataOf takes a row, not an identity: row 0 is still A.
  EXPECT_EQ(parts.dataOf(0), kLandData);
  EXPECT_TRUE(parts.isModified());

  // A part added now takes a new identity; the others keep their data.
  apply(libcore::AddPart{u"D", kLineData});
  // The new part gets 3, one past the highest identity given so far, not the freed 1.
  EXPECT_EQ(partIds(), (std::vector<int>{0, 2, 3}));
  // Row 1 now holds C, whose data is empty here.
  EXPECT_EQ(parts.dataOf(1), u"");
}

// Removing the only part is a change like any other: saving it writes an empty library.
TEST_F(MainWindowTest, RemovingTheOnlyPartMarksTheLibraryAndSaveWritesItEmpty) {
  const QString path = writeLibrary(QStringLiteral("one.lib"), {{u"say\"hi\"", kLandData}});
  open(path);
  select(0);
  expectRemoveQuestion(desktop, QStringLiteral("say\"hi\""), MessageAnswer::Ok);
  form->mnuParts_RemoveSelected->trigger();
  EXPECT_EQ(parts.count(), 0);
  EXPECT_TRUE(parts.isModified());
  // With the library empty but changed, both save items stay enabled.
  EXPECT_EQ(saveItemsEnabled(), std::make_pair(true, true));
  form->mnuFile_Save->trigger();
  // No "GROUP:" anywhere in the written file means no part block was kept.
  EXPECT_EQ(contents(path).find("GROUP:"), std::string::npos);
  EXPECT_FALSE(parts.isModified());
}

TEST_F(MainWindowTest, RemoveDoesNothingWithoutASelectedNamedPart) {
  // Nothing listed, nothing selected, and a part without a name: no question is asked.
  form->mnuParts_RemoveSelected->trigger();
  openThreeParts();
  form->mnuParts_RemoveSelected->trigger();
  // Emptying C's name by command sets up the third case. No message is queued before any of the
  // three triggers, and the count stays at 3.
  apply(libcore::RenamePart{2, u""});
  select(2);
  form->mnuParts_RemoveSelected->trigger();
  EXPECT_EQ(parts.count(), 3);
}

TEST_F(MainWindowTest, DeleteKeyRemovesOnReleaseWhateverModifiersAreHeld) {
  openThreeParts();
  for (const Qt::KeyboardModifiers modifiers :
       {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
        Qt::KeyboardModifiers(Qt::ControlModifier)}) {
    // Row 0 is selected again on each pass because the last removal moved the next part up: A,
    // then B, then C go, leaving none.
    select(0);
    const QString name = QString::fromStdU16String(parts.entry(0).name);
    QTest::keyPress(form->partList, Qt::Key_Delete, modifiers);
    ASSERT_TRUE(desktop.verify());  // a press alone asks nothing
    // The question is queued only after the press, so it has to come with the release.
    expectRemoveQuestion(desktop, name, MessageAnswer::Ok);
    QTest::keyRelease(form->partList, Qt::Key_Delete, modifiers);
  }
  EXPECT_EQ(parts.count(), 0);
  // Other keys do nothing.
  QTest::keyClick(form->partList, Qt::Key_Backspace);
}

TEST_F(MainWindowTest, KeysActOnlyOnAReleaseWhosePressTheListReceived) {
  openThreeParts();
  select(0);
  // The Enter that answers the removal question is pressed in the message box; its release
  // comes to the list, where the next part is selected now, and opens nothing.
  expectRemoveQuestion(desktop, QStringLiteral("A"), MessageAnswer::Ok);
  QTest::keyClick(form->partList, Qt::Key_Delete);
  // The keyClick sent both press and release; A is gone and row 0 now holds B.
  ASSERT_EQ(form->partList->selectedRow(), 0);
  // A Return release with no press in the list; no modal is queued, so B must not be opened.
  QTest::keyRelease(form->partList, Qt::Key_Return);

  // Nor does any other release of a key that went down elsewhere: no press at all; a key held
  // down in a dialog that repeats here after it closed, its repeats marked so or not (pairs of
  // one time stamp); a press before the focus went away.
  const auto send = [](QWidget* list, QEvent::Type type, Qt::Key key, bool marked, int time) {
    QKeyEvent event(type, key, Qt::NoModifier, QString(), marked);
    event.setTimestamp(time);
    QCoreApplication::sendEvent(list, &event);
  };
  const auto noPress = [](QWidget*, Qt::Key) {};
  // A release then a press with one time stamp and the autorepeat flag set, as a held key's
  // repeats arrive.
  const auto markedRepeat = [&](QWidget* list, Qt::Key key) {
    send(list, QEvent::KeyRelease, key, true, 100);
    send(list, QEvent::KeyPress, key, true, 100);
  };
  // The same pair without the flag; only the shared time stamp ties the two together.
  const auto unmarkedRepeat = [&](QWidget* list, Qt::Key key) {
    send(list, QEvent::KeyRelease, key, false, 200);
    send(list, QEvent::KeyPress, key, false, 200);
  };
  // The press does reach the list, but the focus leaves before the release.
  const auto pressThenFocusLost = [](QWidget* list, Qt::Key key) {
    QTest::keyPress(list, key);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(list, &focusOut);
  };
  // Four lead-ins, each followed by a release of each of three keys: twelve releases in all. None
  // may remove or open anything, so B and C must both remain.
  for (const auto& before : {std::function<void(QWidget*, Qt::Key)>(noPress),
                             {markedRepeat},
                             {unmarkedRepeat},
                             {pressThenFocusLost}}) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Delete}) {
      before(form->partList, key);
      QTest::keyRelease(form->partList, key);
    }
  }
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"B", u"C"}));
}

TEST_F(MainWindowTest, RightButtonPopsUpThePartsMenuOverTheItemItSelects) {
  openThreeParts();
  form->show();
  const QPoint onC = form->partList->visualRect(form->model().index(2)).center();
  QTest::mousePress(form->partList->viewport(), Qt::RightButton, Qt::NoModifier, onC);
  EXPECT_TRUE(form->mnuParts_Main->isVisible());
  EXPECT_EQ(form->partList->selectedRow(), 2);
  // The menu is hidden by hand before the release, so the check after the left click sees only
  // what that click did.
  form->mnuParts_Main->hide();
  QTest::mouseRelease(form->partList->viewport(), Qt::RightButton, Qt::NoModifier, onC);

  // The left button does not.
  QTest::mouseClick(form->partList->viewport(), Qt::LeftButton, Qt::NoModifier, onC);
  EXPECT_FALSE(form->mnuParts_Main->isVisible());
}

TEST_F(MainWindowTest, AddShowsTheEmptyAddDialogAndItsPartIsAppended) {
  openThreeParts();
  // Runs when the add dialog shows: its name field must start empty, then the new part is filled
  // in and confirmed.
  desktop.expectModal(QStringLiteral("AddPartDialog"), [](QDialog& dialog) {
    auto& addDialog = static_cast<partshelf::AddPartDialog&>(dialog);
    EXPECT_TRUE(addDialog.nameEdit->text().isEmpty());
    addDialog.nameEdit->setText(QStringLiteral("NEW"));
    addDialog.dataEdit->setPlainText(QString::fromStdU16String(kLineData));
    addDialog.confirmButton->click();
  });
  form->mnuParts_Add->trigger();
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"A", u"B", u"C", u"NEW"}));
  EXPECT_EQ(parts.dataOf(3), kLineData);
  EXPECT_TRUE(parts.isModified());
  // The added part is appended at row 3 and becomes the selection.
  EXPECT_EQ(form->partList->selectedRow(), 3);
}

TEST_F(MainWindowTest, RenameNeedsASelectedNamedPart) {
  // No part at all: nothing happens.
  form->mnuParts_RenameSelected->trigger();

  openThreeParts();
  apply(libcore::RenamePart{2, u""});
  // Row -1 stands for no select call at all, so nothing is selected; row 2 selects C with its name
  // emptied. Both cases must show the same "not selected" message.
  for (const int row : {-1, 2}) {
    if (row >= 0) select(row);
    desktop.expectMessage({QStringLiteral("選択されていません"),
                           QStringLiteral("名称を変更するﾊﾟｰﾂを選択してください."),
                           MessageIcon::Information, MessageButtons::Ok},
                          MessageAnswer::Ok);
    form->mnuParts_RenameSelected->trigger();
    EXPECT_TRUE(desktop.verify());
  }
}

TEST_F(MainWindowTest, RenameDialogRenamesTheSelectedPartAndSwitchesTheDebugMenu) {
  openThreeParts();
  select(1);
  // The first confirm with this name must show the debug menu at once while the dialog stays open;
  // the second confirm sets the name that is kept. The debug-mode message queued below is expected
  // during this trigger.
  desktop.expectModal(QStringLiteral("RenameDialog"), [this](QDialog& dialog) {
    auto& renameDialog = static_cast<partshelf::RenameDialog&>(dialog);
    EXPECT_EQ(renameDialog.nameEdit->text(), QStringLiteral("B"));
    renameDialog.nameEdit->setText(QStringLiteral("yaiwfkqsv"));
    renameDialog.confirmButton->click();
    // The debug menu shows at once, while the dialog is still open.
    EXPECT_TRUE(form->mnuTEST->menuAction()->isVisible());
    renameDialog.nameEdit->setText(QStringLiteral("B-2"));
    renameDialog.confirmButton->click();
  });
  desktop.expectMessage({QStringLiteral("ﾃﾞﾊﾞｯｸﾞﾓｰﾄﾞ"), QStringLiteral("ﾃﾞﾊﾞｯｸﾞﾓｰﾄﾞを開始します."),
                         MessageIcon::Information, MessageButtons::Ok},
                        MessageAnswer::Ok);
  form->mnuParts_RenameSelected->trigger();
  EXPECT_EQ(form->model().data(form->model().index(1), Qt::DisplayRole).toString(),
            QStringLiteral("B-2"));
  EXPECT_TRUE(parts.isModified());
}

TEST_F(MainWindowTest, DoubleClickAndEnterEditTheSelectedPartsData) {
  openThreeParts();
  form->show();
  const QPoint onB = form->partList->visualRect(form->model().index(1)).center();
  desktop.expectModal(QStringLiteral("PartDataDialog"), [](QDialog& dialog) {
    auto& dataDialog = static_cast<partshelf::PartDataDialog&>(dialog);
    // The dialog starts with B's data as partDataOf reads it from the edit field.
    EXPECT_EQ(partshelf::partDataOf(*dataDialog.dataEdit), kLineData);
    dataDialog.dataEdit->setPlainText(QStringLiteral("LAND:X=9,Y=9,A=1,B=1"));
    dataDialog.confirmButton->click();
  });
  // A double-click as the window system delivers it: click, press, double-click, release.
  QWidget* viewport = form->partList->viewport();
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, onB);
  QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, onB);
  QMouseEvent doubleClick(QEvent::MouseButtonDblClick, onB, viewport->mapToGlobal(onB),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &doubleClick);
  QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, onB);
  // The stored data ends in "\r\n" although the typed text has none.
  EXPECT_EQ(parts.dataOf(1), u"LAND:X=9,Y=9,A=1,B=1\r\n");
  EXPECT_TRUE(parts.isModified());
  ASSERT_TRUE(desktop.verify());

  // Shift held with Return still opens the editor, but only on the release; the queued handler
  // rejects it, so nothing changes.
  QTest::keyPress(form->partList, Qt::Key_Return, Qt::ShiftModifier);
  ASSERT_TRUE(desktop.verify());  // a press alone opens nothing
  desktop.expectModal(QStringLiteral("PartDataDialog"), [](QDialog& dialog) { dialog.reject(); });
  QTest::keyRelease(form->partList, Qt::Key_Return, Qt::ShiftModifier);
  ASSERT_TRUE(desktop.verify());

  // Without a selected named part Enter does nothing.
  apply(libcore::RenamePart{1, u""});
  QTest::keyClick(form->partList, Qt::Key_Enter);
  form->partList->clearSelection();
  QTest::keyClick(form->partList, Qt::Key_Return);
}

TEST_F(MainWindowTest, AboutShowsTheAboutBox) {
  desktop.expectModal(QStringLiteral("AboutDialog"), [](QDialog& dialog) { dialog.reject(); });
  form->mnuHelp_AppVersion->trigger();
}

TEST_F(MainWindowTest, HelpOpensTheHelpTextBesideTheProgramInTheEditor) {
  // The command is the editor's name, a space, then the help file's path in the program's folder
  // joined with a backslash.
  const QString editor =
      QStringLiteral("notepad.exe ") + toolkit::appPath() + QStringLiteral("\\使い方.txt");
  desktop.expectStartProgram(editor, true);
  form->mnuHelp_HowToUse->trigger();
  ASSERT_TRUE(desktop.verify());

  // No editor on this desktop: the text shows in the program's own reader.
  desktop.expectStartProgram(editor, false);
  desktop.expectModal(QStringLiteral("HelpViewer"), [](QDialog& dialog) {
    const auto& viewer = static_cast<toolkit::HelpViewer&>(dialog);
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("使い方"));
    EXPECT_TRUE(viewer.textView->isReadOnly());
    EXPECT_TRUE(viewer.textView->toPlainText().startsWith(
        QStringLiteral("Orvane ﾗｲﾌﾞﾗﾘﾏﾈｰｼﾞｬ (partshelf)")));
    viewer.closeButton->click();
  });
  form->mnuHelp_HowToUse->trigger();
}

TEST_F(MainWindowTest, AHelpFileThatCannotBeReadIsSaidSoInTheProgramsStyle) {
  // The test writes nothing at this path, so reading it fails and the warning below is expected,
  // with the failure's detail under the path.
  const QString missing = dir.filePath(QStringLiteral("使い方.txt"));
  desktop.expectMessage(
      {QStringLiteral("ｴﾗｰ"), QStringLiteral("ﾍﾙﾌﾟﾌｧｲﾙを開けませんでした.\n") + missing,
       MessageIcon::Warning, MessageButtons::Ok,
       QStringLiteral("ﾌｧｲﾙが見つかりません.\n(ﾌｧｲﾙまたはﾌｫﾙﾀﾞがありません)")},
      MessageAnswer::Ok);
  // Called directly rather than through the menu, with the half-width style that the expected
  // message text is written in.
  toolkit::showHelpFile(desktop, form.get(), missing, QStringLiteral("使い方"),
                        toolkit::TextStyle::Halfwidth);
}

TEST_F(MainWindowTest, ImportShowsTheHintThenStartsAnotherInstance) {
  // The hint shows before each start, whether the new instance starts or not. Neither case touches
  // the library.
  for (const bool started : {true, false}) {
    desktop.expectMessage(
        {QStringLiteral("ﾋﾝﾄ"),
         QStringLiteral(
             "取り込みはOrvaneﾗｲﾌﾞﾗﾘﾏﾈｰｼﾞｬを複数起動してﾄﾞﾗｯｸﾞ＆ﾄﾞﾛｯﾌﾟによって行います."),
         MessageIcon::Information, MessageButtons::Ok},
        MessageAnswer::Ok);
    desktop.expectStartProgram(toolkit::appPath() + QStringLiteral("\\") + toolkit::appExeName(),
                               started);
    form->mnuParts_Import->trigger();
    EXPECT_TRUE(desktop.verify());
  }
  EXPECT_FALSE(parts.isModified());
}

}  // namespace
}  // namespace partshelf_test
