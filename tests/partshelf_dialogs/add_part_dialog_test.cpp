#include "partshelf/add_part_dialog.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <utility>
#include <vector>

#include "dialog_test_support.h"
#include "toolkit/scripted_desktop.h"

namespace partshelf {
namespace {

using partshelf_test::kDot;
using partshelf_test::Library;
using partshelf_test::namePrompt;
using toolkit::MessageAnswer;

toolkit::MessageBoxRequest refusal(const QString& cause) {
  return {QStringLiteral("ｴﾗｰ"), QStringLiteral("追加できませんでした."),
          toolkit::MessageIcon::Error, toolkit::MessageButtons::Ok, cause};
}

class AddPartDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { partshelf_test::showActive(form); }

  // Types the data line by line as a user would, Enter between lines.
  void typeData(const std::vector<QString>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) QTest::keyClick(form.dataEdit, Qt::Key_Return);
      QTest::keyClicks(form.dataEdit, lines[i]);
    }
  }

  Library library{{{u"R1", kDot}}};
  const libcore::Document& parts = library.document;
  toolkit::ScriptedDesktop desktop;
  AddPartDialog form{desktop, parts};
};

TEST_F(AddPartDialogTest, OpensEmptyWithTheFocusOnTheNameAndTabsInTheOrderTheyStand) {
  EXPECT_EQ(form.objectName(), "AddPartDialog");
  EXPECT_EQ(form.windowTitle(), "部品の追加");
  EXPECT_EQ(form.nameFrame->title(), "部品名(&N)");
  EXPECT_EQ(form.dataFrame->title(), "部品ﾃﾞｰﾀ(&T)");
  EXPECT_EQ(form.autoTagNote->text(), "※GROUP:とENDGR:は自動で付加されます.");
  EXPECT_TRUE(form.nameEdit->text().isEmpty());
  EXPECT_TRUE(form.dataEdit->toPlainText().isEmpty());
  EXPECT_EQ(partshelf_test::tabWalk(form, 5),
            (std::vector<QString>{"Text1", "Text2", "Command2", "Command1", "Text1"}));
  // The confirm button stands left of the cancel button.
  EXPECT_LT(form.confirmButton->x(), form.cancelButton->x());
}

TEST_F(AddPartDialogTest, AltTGoesToTheDataAndAltDPressesConfirm) {
  QTest::keyClick(&form, Qt::Key_T, Qt::AltModifier);
  EXPECT_EQ(form.focusWidget(), form.dataEdit);
  // The button goes down at once and comes up, clicked, a moment later; shared with the group
  // box, the letter would only have moved the focus between the two.
  QTest::keyClick(form.dataEdit, Qt::Key_D, Qt::AltModifier);
  EXPECT_TRUE(form.confirmButton->isDown());
}

TEST_F(AddPartDialogTest, ReturnsThePartWithTheDataExactlyAsTypedAndCloses) {
  QTest::keyClicks(form.nameEdit, QStringLiteral("U1"));
  // No default button: Enter in the name box does nothing.
  QTest::keyClick(form.nameEdit, Qt::Key_Return);
  EXPECT_TRUE(form.isVisible());
  typeData({QStringLiteral("LAND:X=0,Y=0,A=1,B=1"), QStringLiteral(""),
            QStringLiteral("LINE:X1=0,Y1=0,X2=10,Y2=5,W=1,L=1  ")});
  EXPECT_TRUE(form.isVisible());

  form.confirmButton->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.part().name, u"U1");
  // A data text typed without a final line break gets one, so its end line starts a line.
  EXPECT_EQ(form.part().data,
            u"LAND:X=0,Y=0,A=1,B=1\r\n\r\nLINE:X1=0,Y1=0,X2=10,Y2=5,W=1,L=1  \r\n");
  // The dialog adds nothing itself; the part it returns is one the document takes.
  EXPECT_EQ(parts.count(), 1);
  library.apply(form.part());
  EXPECT_EQ(parts.entry(1).name, u"U1");
  EXPECT_NE(library.previews.previewOf(1), nullptr);
}

TEST_F(AddPartDialogTest, EmptyDataAndAFinalLineBreakAreKept) {
  form.nameEdit->setText(QStringLiteral("EMPTY"));
  form.confirmButton->click();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(form.part().data, u"");

  AddPartDialog again(desktop, parts);
  again.nameEdit->setText(QStringLiteral("ENDS"));
  again.dataEdit->setPlainText(QStringLiteral("LAND:X=0,Y=0,A=1,B=1\n"));
  again.confirmButton->click();
  ASSERT_EQ(again.result(), QDialog::Accepted);
  EXPECT_EQ(again.part().data, kDot);
}

TEST_F(AddPartDialogTest, EmptyNameWarnsAndPutsTheFocusBackOnTheSelectedName) {
  typeData({QStringLiteral("LAND")});
  form.confirmButton->setFocus();
  desktop.expectMessage({QStringLiteral("警告"),
                         QStringLiteral("名称が未入力です."),
                         toolkit::MessageIcon::Warning,
                         toolkit::MessageButtons::Ok,
                         {}},
                        MessageAnswer::Ok);
  form.confirmButton->click();

  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.focusWidget(), form.nameEdit);
  EXPECT_EQ(form.dataEdit->toPlainText(), "LAND");
  EXPECT_EQ(parts.count(), 1);
}

TEST_F(AddPartDialogTest, NameCheckCancelKeepsTheDialogAsTypedAndOkAdds) {
  form.nameEdit->setText(QStringLiteral("U 1"));
  form.dataEdit->setPlainText(QStringLiteral("LAND:X=0,Y=0,A=1,B=1"));
  desktop.expectMessage(namePrompt(QStringLiteral(" ")), MessageAnswer::Cancel);
  form.confirmButton->click();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.nameEdit->text(), "U 1");
  EXPECT_EQ(parts.count(), 1);

  desktop.expectMessage(namePrompt(QStringLiteral(" ")), MessageAnswer::Ok);
  form.confirmButton->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.part().name, u"U 1");
}

// What the document would refuse keeps the dialog open with everything as typed; the cause says
// which character or line is wrong and why, and the focus goes where it is.
TEST_F(AddPartDialogTest, WhatTheDocumentRefusesIsShownWithItsCauseAndTheDialogStaysOpen) {
  const struct {
    QString name;
    QString asked;  // the name check's questions, each answered OK
    QString data;
    QString cause;
    const char* focus;  // where the focus goes
    int line;           // the data line the cursor is put on, 0 for none
  } cases[] = {
      {QStringLiteral("R1"),
       {},
       QStringLiteral("LAND:X=1,Y=1,A=1,B=1"),
       QStringLiteral("同じ名称の部品が既にあります."),
       "Text1",
       0},
      {QStringLiteral("C10µF"), QStringLiteral("µ"), QStringLiteral(""),
       QStringLiteral("名称の文字\"µ\"(U+00B5)はﾗｲﾌﾞﾗﾘﾌｧｲﾙに保存できません."), "Text1", 0},
      {QStringLiteral("R10\u2126"), QStringLiteral("\u2126"), QStringLiteral(""),
       QStringLiteral("名称の文字\"\u2126\"(U+2126)はﾗｲﾌﾞﾗﾘﾌｧｲﾙに保存できません."), "Text1", 0},
      {QStringLiteral("U1"),
       {},
       QStringLiteral("LAND:X=0,Y=0,A=1,B=1\nREM 10µF"),
       QStringLiteral("2行目: 文字\"µ\"(U+00B5)はﾗｲﾌﾞﾗﾘﾌｧｲﾙに保存できません."),
       "Text2",
       2},
      {QStringLiteral("U1"),
       {},
       QStringLiteral("LAND:X=0,Y=0,A=1,B=1\nREM ENDGR: x"),
       QStringLiteral("2行目: \"ENDGR:\"を含む行と\"GROUP:\"で始まる行は部品の区切りと見なされ"
                      "るため使えません."),
       "Text2",
       2},
      {QStringLiteral("U1"),
       {},
       QStringLiteral("LAND:X=0,Y=0,A=1,B=1\nLINE:X1=0,Y1=a,X2=1,Y2=1,W=1,L=1"),
       QStringLiteral("2行目: 数値でない値があります."),
       "Text2",
       2},
      {QStringLiteral("U1"),
       {},
       QStringLiteral("FLSH:X=1,Y=2,A=99999,B=1"),
       QStringLiteral("1行目: 値が範囲を超えています."),
       "Text2",
       1},
      {QStringLiteral("U1"),
       {},
       QStringLiteral("LAND:X=1e38,Y=0,A=1,B=1\nLAND:X=-1e38,Y=0,A=1,B=1"),
       QStringLiteral("座標か行数が範囲を超えています."),
       "Text2",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cause.toStdString());
    form.nameEdit->setText(c.name);
    form.dataEdit->setPlainText(c.data);
    form.confirmButton->setFocus();
    for (const QChar ch : c.asked)
      desktop.expectMessage(namePrompt(QString(ch)), MessageAnswer::Ok);
    desktop.expectMessage(refusal(c.cause), MessageAnswer::Ok);
    form.confirmButton->click();

    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.nameEdit->text(), c.name);
    EXPECT_EQ(form.dataEdit->toPlainText(), c.data);
    EXPECT_EQ(form.focusWidget()->objectName(), QString::fromLatin1(c.focus));
    if (c.line > 0) {
      EXPECT_EQ(form.dataEdit->textCursor().blockNumber(), c.line - 1);
    }
    EXPECT_EQ(
        library.parts(),
        (std::vector<std::pair<std::u16string, std::u16string>>{{u"R1", std::u16string(kDot)}}));
    EXPECT_TRUE(desktop.verify());
  }
}

TEST_F(AddPartDialogTest, EscapeCancelsWithoutAdding) {
  form.nameEdit->setText(QStringLiteral("U1"));
  QTest::keyClick(form.dataEdit, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

}  // namespace
}  // namespace partshelf
