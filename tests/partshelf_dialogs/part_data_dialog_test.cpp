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

// Data as a file may bring it: the document takes any.
const libcore::DataCheck kAnyData{};

TEST(PartDataDialog, ShowsTheNameInTheCaptionAndTheDataWithPlainLineBreaks) {
  toolkit::ScriptedDesktop desktop;
  Library library{{{u"R1", kDot}, {u"抵抗 R2", u"LAND:X=0,Y=0,A=1,B=1\r\nLINE"}}, kAnyData};
  PartDataDialog form(desktop, library.document, 1);
  partshelf_test::showActive(form);

  EXPECT_EQ(form.objectName(), "PartDataDialog");
  EXPECT_EQ(form.windowTitle(), "ﾊﾟｰﾂﾃﾞｰﾀ編集 - 抵抗 R2");
  EXPECT_EQ(form.dataEdit->toPlainText(), "LAND:X=0,Y=0,A=1,B=1\nLINE");
  EXPECT_EQ(form.confirmButton->text(), "確定(&D)");
  EXPECT_EQ(form.cancelButton->text(), "中止(&A)");
  EXPECT_EQ(partshelf_test::tabWalk(form, 4),
            (std::vector<QString>{"Text1", "Command1", "Command2", "Text1"}));
}

TEST(PartDataDialog, ConfirmingUnchangedDataReturnsItCharacterForCharacter) {
  const std::u16string cases[] = {
      u"",
      std::u16string(kDot),
      u"LAND:X=0,Y=0,A=1,B=1",  // no final line break
      u"\tLINE  \r\n\r\n",      // tab, spaces at the end, an empty last line
      u"A\u3000B\u3000C",       // ideographic spaces
      u"A\nB\rC\r\n\n\r",       // lone line feeds and carriage returns
      u"\r\r\n\n\n\r\n",
  };
  for (const std::u16string& data : cases) {
    Library library{{{u"R1", data}}, kAnyData};
    toolkit::ScriptedDesktop desktop;
    PartDataDialog form(desktop, library.document, 0);
    form.confirmButton->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.change().pos, 0);
    EXPECT_EQ(form.change().data, data);
  }
}

TEST(PartDataDialog, ConfirmReturnsTheNewDataOfThePart) {
  toolkit::ScriptedDesktop desktop;
  Library library{{{u"R1", kDot}, {u"C1", kLine}}};
  PartDataDialog form(desktop, library.document, 0);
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
  EXPECT_EQ(form.change().pos, 0);
  EXPECT_EQ(form.change().data, u"LAND:X=0,Y=0,A=1,B=1\r\nLAND:X=5,Y=5,A=1,B=1\r\nX\r\nY\r\n");
  // The dialog itself changes nothing.
  EXPECT_EQ(library.document.dataOf(0), kDot);
}

TEST(PartDataDialog, CancelAndEscapeChangeNothing) {
  const std::function<void(PartDataDialog&)> closes[] = {
      [](PartDataDialog& form) { form.cancelButton->click(); },
      [](PartDataDialog& form) { QTest::keyClick(form.dataEdit, Qt::Key_Escape); },
  };
  for (const auto& close : closes) {
    Library library{{{u"R1", kDot}}};
    toolkit::ScriptedDesktop desktop;
    PartDataDialog form(desktop, library.document, 0);
    partshelf_test::showActive(form);
    QTest::keyClicks(form.dataEdit, QStringLiteral("LINE"));
    close(form);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(library.document.dataOf(0), kDot);
  }
}

// A lone CR or LF shows as a picture and comes back as itself, also when another line
// of the data is edited.
TEST(PartDataDialog, LoneLineEndsSurviveAnEditElsewhere) {
  toolkit::ScriptedDesktop desktop;
  Library library{{{u"R1", u"A\nB\r\nC\rD\r\n"}}, kAnyData};
  PartDataDialog form(desktop, library.document, 0);
  partshelf_test::showActive(form);
  EXPECT_EQ(form.dataEdit->toPlainText(), QStringLiteral("A\u21E3B\nC\u21B5D\n"));

  form.dataEdit->moveCursor(QTextCursor::End);
  QTest::keyClicks(form.dataEdit, QStringLiteral("E"));
  form.confirmButton->click();
  EXPECT_EQ(form.change().data, u"A\nB\r\nC\rD\r\nE\r\n");
}

// Data the document refuses (it does not parse, or a line would end or start a part on reading
// back) keeps the dialog open with the cursor on the line at fault.
TEST(PartDataDialog, RefusedDataIsShownWithItsLineAndTheDialogStaysOpen) {
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("LINE:X1=0,Y1=0,X2=1O,Y2=5,W=1,L=1"),
       QStringLiteral("2行目: 数値でない値があります.")},
      {QStringLiteral("REM ENDGR: here"),
       QStringLiteral("2行目: \"ENDGR:\"を含む行と\"GROUP:\"で始まる行は部品の区切りと見なされる"
                      "ため使えません.")},
      // A non-breaking space is not turned into a plain one: the code page has none.
      {QStringLiteral("REM A\u00A0B"),
       QStringLiteral("2行目: 文字\"\u00A0\"(U+00A0)はﾗｲﾌﾞﾗﾘﾌｧｲﾙに保存できません.")},
  };
  for (const auto& [typed, cause] : cases) {
    toolkit::ScriptedDesktop desktop;
    Library library{{{u"R1", kDot}}};
    PartDataDialog form(desktop, library.document, 0);
    partshelf_test::showActive(form);
    form.dataEdit->moveCursor(QTextCursor::End);
    QTest::keyClicks(form.dataEdit, typed);

    desktop.expectMessage({QStringLiteral("ｴﾗｰ"), QStringLiteral("確定できませんでした."),
                           toolkit::MessageIcon::Error, toolkit::MessageButtons::Ok, cause},
                          toolkit::MessageAnswer::Ok);
    form.confirmButton->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.dataEdit->textCursor().blockNumber(), 1);  // the cursor on the wrong line

    form.cancelButton->click();
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(library.document.dataOf(0), kDot);
  }
}

TEST(PartDataDialog, TheCaptionShowsANameHoldingQtsModifiedMark) {
  toolkit::ScriptedDesktop desktop;
  Library library{{{u"R[*]1", kDot}}};
  PartDataDialog form(desktop, library.document, 0);
  partshelf_test::showActive(form);
  EXPECT_EQ(form.windowHandle()->title(), "ﾊﾟｰﾂﾃﾞｰﾀ編集 - R[*]1");
}

// The edited part's tile shows its new data as soon as it is applied, drawn as adding the part
// would draw it.
TEST(PartDataDialog, TheConfirmedDataIsDrawnOnceApplied) {
  toolkit::ScriptedDesktop desktop;
  Library library{{{u"R1", kDot}, {u"C1", kDot}}};
  Library expected{{{u"R1", kLine}}};
  PartDataDialog form(desktop, library.document, 0);
  form.dataEdit->selectAll();
  form.dataEdit->insertPlainText(QString::fromStdU16String(std::u16string(kLine)));
  form.confirmButton->click();
  library.apply(form.change());

  ASSERT_NE(library.previews.previewOf(0), nullptr);
  EXPECT_EQ(*library.previews.previewOf(0), *expected.previews.previewOf(0));
  EXPECT_NE(*library.previews.previewOf(1), *expected.previews.previewOf(0));
}

}  // namespace
}  // namespace partshelf
