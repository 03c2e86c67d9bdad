#include "partshelf/part_data_dialog.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <functional>
#include <string>

#include "dialog_test_support.h"
#include "toolkit/scripted_desktop.h"

namespace partshelf {
namespace {

using partshelf_test::kDot;
using partshelf_test::kLine;
using partshelf_test::Library;

TEST(PartDataDialog, ShowsTheNameInTheCaptionAndTheDataWithPlainLineBreaks) {
  toolkit::ScriptedDesktop desktop;
  Library library{{{u"R1", kDot}, {u"抵抗 R2", kDot}}};
  library.parts.replaceData(1, u"LAND:X=0,Y=0,A=1,B=1\r\nLINE");
  PartDataDialog form(desktop, library.parts, 1);
  partshelf_test::showActive(form);

  EXPECT_EQ(form.objectName(), "PartDataDialog");
  EXPECT_EQ(form.windowTitle(), "ﾊﾟｰﾂﾃﾞｰﾀ編集 - 抵抗 R2");
  EXPECT_EQ(form.dataEdit->toPlainText(), "LAND:X=0,Y=0,A=1,B=1\nLINE");
  EXPECT_EQ(form.confirmButton->text(), "確定(&D)");
  EXPECT_EQ(form.cancelButton->text(), "中止(&A)");
  EXPECT_EQ(partshelf_test::tabWalk(form, 4),
            (std::vector<QString>{"Text1", "Command1", "Command2", "Text1"}));
}

TEST(PartDataDialog, ConfirmingUnchangedDataStoresItCharacterForCharacter) {
  const std::u16string cases[] = {
      u"",
      std::u16string(kDot),
      u"LAND:X=0,Y=0,A=1,B=1",  // no final line break
      u"\tLINE  \r\n\r\n",      // tab, spaces at the end, an empty last line
      u"A\u00A0B\u3000C",       // non-breaking and ideographic spaces
      u"A\nB\rC\r\n\n\r",       // lone line feeds and carriage returns
      u"\r\r\n\n\n\r\n",
  };
  for (const std::u16string& data : cases) {
    Library library{{{u"R1", kDot}}};
    library.parts.replaceData(0, data);
    toolkit::ScriptedDesktop desktop;
    PartDataDialog form(desktop, library.parts, 0);
    form.confirmButton->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(library.parts.dataOf(0), data);
  }
}

TEST(PartDataDialog, ConfirmReplacesTheDataOnly) {
  toolkit::ScriptedDesktop desktop;
  Library library{{{u"R1", kDot}, {u"C1", kLine}}};
  libcore::PartCollection& parts = library.parts;
  PartDataDialog form(desktop, parts, 0);
  partshelf_test::showActive(form);

  // Enter in the text starts a new line; Shift+Enter breaks the line too.
  form.dataEdit->moveCursor(QTextCursor::End);
  QTest::keyClicks(form.dataEdit, QStringLiteral("LAND:X=5,Y=5,A=1,B=1"));
  QTest::keyClick(form.dataEdit, Qt::Key_Return);
  QTest::keyClicks(form.dataEdit, QStringLiteral("X"));
  QTest::keyClick(form.dataEdit, Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(form.dataEdit, QStringLiteral("Y"));
  EXPECT_TRUE(form.isVisible());
  form.confirmButton->click();

  EXPECT_FALSE(form.isVisible());
  // Typed without a final line break, the data gets one.
  EXPECT_EQ(parts.dataOf(0), u"LAND:X=0,Y=0,A=1,B=1\r\nLAND:X=5,Y=5,A=1,B=1\r\nX\r\nY\r\n");
  EXPECT_EQ(parts.entry(0).name, u"R1");
  EXPECT_EQ(parts.dataOf(1), kLine);
  EXPECT_FALSE(parts.isModified());
}

TEST(PartDataDialog, CancelAndEscapeChangeNothing) {
  const std::function<void(PartDataDialog&)> closes[] = {
      [](PartDataDialog& form) { form.cancelButton->click(); },
      [](PartDataDialog& form) { QTest::keyClick(form.dataEdit, Qt::Key_Escape); },
  };
  for (const auto& close : closes) {
    Library library{{{u"R1", kDot}}};
    toolkit::ScriptedDesktop desktop;
    PartDataDialog form(desktop, library.parts, 0);
    partshelf_test::showActive(form);
    QTest::keyClicks(form.dataEdit, QStringLiteral("LINE"));
    close(form);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(library.parts.dataOf(0), kDot);
  }
}

// A lone CR or LF shows as a picture and comes back as itself, also when another line
// of the data is edited.
TEST(PartDataDialog, LoneLineEndsSurviveAnEditElsewhere) {
  toolkit::ScriptedDesktop desktop;
  Library library{{{u"R1", kDot}}};
  library.parts.replaceData(0, u"A\nB\r\nC\rD\r\n");
  PartDataDialog form(desktop, library.parts, 0);
  partshelf_test::showActive(form);
  EXPECT_EQ(form.dataEdit->toPlainText(), QStringLiteral("A\u21E3B\nC\u21B5D\n"));

  form.dataEdit->moveCursor(QTextCursor::End);
  QTest::keyClicks(form.dataEdit, QStringLiteral("E"));
  form.confirmButton->click();
  EXPECT_EQ(library.parts.dataOf(0), u"A\nB\r\nC\rD\r\nE\r\n");
}

TEST(PartDataDialog, DataThatDoesNotParseIsRefusedWithItsLineAndTheDialogStaysOpen) {
  toolkit::ScriptedDesktop desktop;
  Library library{{{u"R1", kDot}}};
  PartDataDialog form(desktop, library.parts, 0);
  partshelf_test::showActive(form);
  form.dataEdit->moveCursor(QTextCursor::End);
  QTest::keyClicks(form.dataEdit, QStringLiteral("LINE:X1=0,Y1=0,X2=1O,Y2=5,W=1,L=1"));

  desktop.expectMessage(
      {QStringLiteral("ｴﾗｰ"), QStringLiteral("確定できませんでした."), toolkit::MessageIcon::Error,
       toolkit::MessageButtons::Ok, QStringLiteral("2行目: 数値でない値があります.")},
      toolkit::MessageAnswer::Ok);
  form.confirmButton->click();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.dataEdit->textCursor().blockNumber(), 1);  // the cursor on the wrong line
  EXPECT_EQ(library.parts.dataOf(0), kDot);

  form.cancelButton->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(library.parts.dataOf(0), kDot);
}

TEST(PartDataDialog, TheCaptionShowsANameHoldingQtsModifiedMark) {
  toolkit::ScriptedDesktop desktop;
  Library library{{{u"R[*]1", kDot}}};
  PartDataDialog form(desktop, library.parts, 0);
  partshelf_test::showActive(form);
  EXPECT_EQ(form.windowHandle()->title(), "ﾊﾟｰﾂﾃﾞｰﾀ編集 - R[*]1");
}

// The edited part's tile shows its new data at once, drawn as adding the part would draw it.
TEST(PartDataDialog, ConfirmRedrawsThePartsPreview) {
  toolkit::ScriptedDesktop desktop;
  Library library{{{u"R1", kDot}, {u"C1", kDot}}};
  Library expected{{{u"R1", kLine}}};
  PartDataDialog form(desktop, library.parts, 0);
  form.dataEdit->selectAll();
  form.dataEdit->insertPlainText(QString::fromStdU16String(std::u16string(kLine)));
  form.confirmButton->click();

  ASSERT_NE(library.parts.iconOf(0), nullptr);
  EXPECT_EQ(*library.parts.iconOf(0), *expected.parts.iconOf(0));
  EXPECT_NE(*library.parts.iconOf(1), *expected.parts.iconOf(0));
  EXPECT_EQ(library.parts.entry(0).iconKey, u"img_R1");
}

}  // namespace
}  // namespace partshelf
