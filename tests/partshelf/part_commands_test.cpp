// Commands on parts: removing the selected part from the menu, the Delete key or the popup
// menu of the right button; help and the import hint.
#include <QTest>

#include "form1_fixture.h"
#include "toolkit/app.h"

namespace partshelf_test {
namespace {

void expectRemoveQuestion(toolkit::ScriptedDesktop& desktop, const QString& name,
                          MessageAnswer answer) {
  desktop.expectMessage(
      {QStringLiteral("警告"), QStringLiteral("本当に\"%1\"を削除してもよろしいですか？").arg(name),
       MessageIcon::Warning, MessageButtons::OkCancel},
      answer);
}

TEST_F(Form1Test, RemoveAsksThenRemovesTheSelectedPartAndRebuilds) {
  openThreeParts();
  select(1);
  expectRemoveQuestion(desktop, QStringLiteral("B"), MessageAnswer::Cancel);
  form->mnuParts_RemoveSelected->trigger();
  EXPECT_EQ(parts.count(), 3);
  EXPECT_FALSE(parts.isModified());

  expectRemoveQuestion(desktop, QStringLiteral("B"), MessageAnswer::Ok);
  form->mnuParts_RemoveSelected->trigger();
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"A", u"C"}));
  EXPECT_EQ(slotNumbers(), (std::vector<int>{0, 2}));
  EXPECT_EQ(parts.dataOf(0), kLandData);
  // The rebuild drew the two that remain, and so marked the library modified.
  EXPECT_TRUE(parts.isModified());
  EXPECT_EQ(parts.images().count(), 3);

  // A part added now takes a new slot; the others keep their data.
  parts.addOnePart(u"D", kLineData);
  EXPECT_EQ(slotNumbers(), (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(parts.dataOf(1), u"");
}

TEST_F(Form1Test, RemovingTheOnlyPartOfACleanLibraryLeavesItClean) {
  open(writeLibrary(QStringLiteral("one.lib"), {{u"say\"hi\"", kLandData}}));
  select(0);
  expectRemoveQuestion(desktop, QStringLiteral("say\"hi\""), MessageAnswer::Ok);
  form->mnuParts_RemoveSelected->trigger();
  EXPECT_EQ(parts.count(), 0);
  EXPECT_FALSE(parts.isModified());
}

TEST_F(Form1Test, RemoveDoesNothingWithoutASelectedNamedPart) {
  // Nothing listed, nothing selected, and a part without a name: no question is asked.
  form->mnuParts_RemoveSelected->trigger();
  openThreeParts();
  form->mnuParts_RemoveSelected->trigger();
  parts.rename(2, u"");
  select(2);
  form->mnuParts_RemoveSelected->trigger();
  EXPECT_EQ(parts.count(), 3);
}

TEST_F(Form1Test, DeleteKeyRemovesOnReleaseWhateverModifiersAreHeld) {
  openThreeParts();
  for (const Qt::KeyboardModifiers modifiers :
       {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
        Qt::KeyboardModifiers(Qt::ControlModifier)}) {
    select(0);
    const QString name = QString::fromStdU16String(parts.entry(0).name);
    QTest::keyPress(form->ListView1, Qt::Key_Delete, modifiers);
    ASSERT_TRUE(desktop.verify());  // a press alone asks nothing
    expectRemoveQuestion(desktop, name, MessageAnswer::Ok);
    QTest::keyRelease(form->ListView1, Qt::Key_Delete, modifiers);
  }
  EXPECT_EQ(parts.count(), 0);
  // Other keys do nothing.
  QTest::keyClick(form->ListView1, Qt::Key_Backspace);
}

TEST_F(Form1Test, RightButtonPopsUpThePartsMenuOverTheItemItSelects) {
  openThreeParts();
  form->show();
  const QPoint onC = form->ListView1->visualRect(form->model().index(2)).center();
  QTest::mousePress(form->ListView1->viewport(), Qt::RightButton, Qt::NoModifier, onC);
  EXPECT_TRUE(form->mnuParts_Main->isVisible());
  EXPECT_EQ(form->ListView1->selectedRow(), 2);
  form->mnuParts_Main->hide();
  QTest::mouseRelease(form->ListView1->viewport(), Qt::RightButton, Qt::NoModifier, onC);

  // The left button does not.
  QTest::mouseClick(form->ListView1->viewport(), Qt::LeftButton, Qt::NoModifier, onC);
  EXPECT_FALSE(form->mnuParts_Main->isVisible());
}

TEST_F(Form1Test, HelpOpensTheHelpTextBesideTheProgramInTheEditor) {
  desktop.expectStartProgram(
      QStringLiteral("notepad.exe ") + toolkit::appPath() + QStringLiteral("\\使い方.txt"), false);
  form->mnuHelp_HowToUse->trigger();
}

TEST_F(Form1Test, ImportShowsTheHintThenStartsAnotherInstance) {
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
