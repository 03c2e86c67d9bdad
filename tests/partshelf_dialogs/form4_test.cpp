/*
 * Checks Form4 against a library holding one part, R1. It checks that the dialog opens empty and
 * walks the name, the data, Command1 and Command2 with Tab, and that Command2 adds the typed part
 * to the collection it was given. It also checks the warnings for an empty name, a name-check
 * question and a refused add, and that Escape cancels. Each test gets a fresh dialog whose
 * ScriptedDesktop answers the message boxes, so every expectMessage is set before the click that
 * raises the box. Because the dialog changes the collection itself, the tests check count, data
 * and isModified right after each click.
 */
#include "partshelf/form4.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "dialog_test_support.h"
#include "toolkit/scripted_desktop.h"

namespace partshelf {
namespace {

using partshelf_test::kDot;
using partshelf_test::Library;
using partshelf_test::namePrompt;
using toolkit::MessageAnswer;

// SetUp shows the dialog as the active window so that focus moves and key clicks reach its widgets
// as they would for a user.
class Form4Test : public ::testing::Test {
 protected:
  void SetUp() override { partshelf_test::showActive(form); }

  // Types the data line by line as a user would, Enter between lines.
  void typeData(const std::vector<QString>& lines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Enter goes only between lines, so no line break is typed after the last line.
      if (i > 0) QTest::keyClick(form.Text2, Qt::Key_Return);
      QTest::keyClicks(form.Text2, lines[i]);
    }
  }

  // R1 already holds kDot, so adding another part named R1 is refused as a duplicate.
  Library library{{{u"R1", kDot}}};
  libcore::PartCollection& parts = library.parts;
  toolkit::ScriptedDesktop desktop;
  Form4 form{desktop, parts};
};

TEST_F(Form4Test, OpensEmptyWithTheFocusOnTheNameAndTabsNameDataCancelConfirm) {
  EXPECT_EQ(form.objectName(), "Form4");
  EXPECT_EQ(form.windowTitle(), "部品の追加");
  EXPECT_EQ(form.Frame1->title(), "部品名(&N)");
  EXPECT_EQ(form.Frame2->title(), "部品ﾃﾞｰﾀ(&D)");
  EXPECT_EQ(form.Label1->text(), "※GROUP:とENDGR:は自動で付加されます.");
  EXPECT_TRUE(form.Text1->text().isEmpty());
  EXPECT_TRUE(form.Text2->toPlainText().isEmpty());
  EXPECT_EQ(partshelf_test::tabWalk(form, 5),
            (std::vector<QString>{"Text1", "Text2", "Command1", "Command2", "Text1"}));
}

TEST_F(Form4Test, AddsThePartWithTheDataExactlyAsTypedAndCloses) {
  QTest::keyClicks(form.Text1, QStringLiteral("U1"));
  // No default button: Enter in the name box does nothing.
  QTest::keyClick(form.Text1, Qt::Key_Return);
  EXPECT_TRUE(form.isVisible());
  typeData({QStringLiteral("LAND:X=0,Y=0,A=1,B=1"), QStringLiteral(""),
            QStringLiteral("LINE:X1=0,Y1=0,X2=10,Y2=5,W=1,L=1  ")});
  EXPECT_TRUE(form.isVisible());
  // Typing alone adds nothing; the part goes in only when Command2 is clicked.
  EXPECT_EQ(parts.count(), 1);

  form.Command2->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
  ASSERT_EQ(parts.count(), 2);
  EXPECT_EQ(parts.entry(1).name, u"U1");
  // Each Enter is stored as \r\n, the empty middle line stays, the two trailing spaces are kept,
  // and nothing is appended after the last line.
  EXPECT_EQ(parts.dataOf(1), u"LAND:X=0,Y=0,A=1,B=1\r\n\r\nLINE:X1=0,Y1=0,X2=10,Y2=5,W=1,L=1  ");
  EXPECT_TRUE(parts.isModified());
  // The new entry has an icon as soon as it is added.
  EXPECT_NE(parts.iconOf(1), nullptr);
}

TEST_F(Form4Test, EmptyDataAndAFinalLineBreakAreKept) {
  form.Text1->setText(QStringLiteral("EMPTY"));
  form.Command2->click();
  ASSERT_EQ(parts.count(), 2);
  EXPECT_EQ(parts.dataOf(1), u"");

  // A second dialog over the same collection: its data ends in \n, and that break is stored as
  // \r\n, equal to kDot, so a final break is neither dropped nor doubled.
  Form4 again(desktop, parts);
  again.Text1->setText(QStringLiteral("ENDS"));
  again.Text2->setPlainText(QStringLiteral("LAND:X=0,Y=0,A=1,B=1\n"));
  again.Command2->click();
  ASSERT_EQ(parts.count(), 3);
  EXPECT_EQ(parts.dataOf(2), kDot);
}

TEST_F(Form4Test, EmptyNameWarnsAndPutsTheFocusBackOnTheSelectedName) {
  typeData({QStringLiteral("LAND")});
  // Moving the focus off the name first makes the later focus check show that the warning puts it
  // back.
  form.Command2->setFocus();
  desktop.expectMessage({QStringLiteral("警告"), QStringLiteral("名称が未入力です."),
                         toolkit::MessageIcon::Warning, toolkit::MessageButtons::Ok},
                        MessageAnswer::Ok);
  form.Command2->click();

  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.focusWidget(), form.Text1);
  EXPECT_EQ(form.Text2->toPlainText(), "LAND");
  EXPECT_EQ(parts.count(), 1);
}

TEST_F(Form4Test, NameCheckCancelKeepsTheDialogAsTypedAndOkAdds) {
  form.Text1->setText(QStringLiteral("U 1"));
  form.Text2->setPlainText(QStringLiteral("LAND:X=0,Y=0,A=1,B=1"));
  // The space in "U 1" raises the name-check question for that one character. Cancel leaves both
  // boxes as typed and adds nothing, and OK on the next click adds the name unchanged.
  desktop.expectMessage(namePrompt(QStringLiteral(" ")), MessageAnswer::Cancel);
  form.Command2->click();
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.Text1->text(), "U 1");
  EXPECT_EQ(parts.count(), 1);

  desktop.expectMessage(namePrompt(QStringLiteral(" ")), MessageAnswer::Ok);
  form.Command2->click();
  EXPECT_FALSE(form.isVisible());
  ASSERT_EQ(parts.count(), 2);
  EXPECT_EQ(parts.entry(1).name, u"U 1");
}

TEST_F(Form4Test, RefusedAddShowsTheErrorAndStaysOpen) {
  form.Text1->setText(QStringLiteral("R1"));
  form.Text2->setPlainText(QStringLiteral("LAND:X=1,Y=1,A=1,B=1"));
  // The collection already has R1, so the add is refused with an error box, and the one entry
  // stays unchanged and unmodified.
  desktop.expectMessage({QStringLiteral("ｴﾗｰ"), QStringLiteral("追加できませんでした."),
                         toolkit::MessageIcon::Error, toolkit::MessageButtons::Ok},
                        MessageAnswer::Ok);
  form.Command2->click();

  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.Text1->text(), "R1");
  EXPECT_EQ(form.Text2->toPlainText(), "LAND:X=1,Y=1,A=1,B=1");
  ASSERT_EQ(parts.count(), 1);
  EXPECT_EQ(parts.dataOf(0), kDot);
  EXPECT_FALSE(parts.isModified());
}

TEST_F(Form4Test, EscapeCancelsWithoutAdding) {
  form.Text1->setText(QStringLiteral("U1"));
  // Escape in the data box rejects the dialog even though a name is typed.
  QTest::keyClick(form.Text2, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(parts.count(), 1);
}

}  // namespace
}  // namespace partshelf
