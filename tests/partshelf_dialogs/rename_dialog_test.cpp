/*
 * Exercises RenameDialog on the second of two parts. The fixture builds the library, a scripted
 * desktop and a dialog whose mode callback appends each on/off it gets to modes; SetUp shows the
 * dialog active. Confirming can close the dialog with an accepted change for pos 1. It stays open
 * when the name check is cancelled, when the document refuses the name, or when the name is a mode
 * code. The dialog only reports the change; library.apply is what writes it into the document.
 */
#include "partshelf/rename_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "dialog_test_support.h"
#include "toolkit/scripted_desktop.h"

namespace partshelf {
namespace {

using partshelf_test::kDot;
using partshelf_test::kLine;
using partshelf_test::Library;
using partshelf_test::namePrompt;
using toolkit::MessageAnswer;

// The information box expected when a mode code switches debug mode: fixed caption, Ok only, no
// detail text.
toolkit::MessageBoxRequest debugMessage(const char16_t* text) {
  return {QStringLiteral("ﾃﾞﾊﾞｯｸﾞﾓｰﾄﾞ"),
          QString::fromUtf16(text),
          toolkit::MessageIcon::Information,
          toolkit::MessageButtons::Ok,
          {}};
}

class RenameDialogTest : public ::testing::Test {
 protected:
  // Opens the rename dialog on the second part, shown and active.
  void SetUp() override { partshelf_test::showActive(form); }

  // Sets the text in one step instead of typing, so only the confirm path runs.
  void confirm(const QString& name) {
    form.nameEdit->setText(name);
    form.confirmButton->click();
  }

  // The name the dialog returns once accepted.
  std::u16string renamed() const {
    // EXPECT rather than ASSERT, so the name is still returned for comparison when the result or
    // position is wrong.
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.change().pos, 1);
    return form.change().name;
  }

  Library library{{{u"R1", kDot}, {u"C1", kLine}}};
  const libcore::Document& parts = library.document;
  toolkit::ScriptedDesktop desktop;
  std::vector<bool> modes;
  // Declared last because its initializer reads desktop, parts and modes, and members are built in
  // declaration order.
  RenameDialog form{desktop, parts, 1, [this](bool on) { modes.push_back(on); }};
};

TEST_F(RenameDialogTest, OpensWithTheNameInTheFocusedBoxAndTabsToConfirmThenCancel) {
  EXPECT_EQ(form.objectName(), "RenameDialog");
  EXPECT_EQ(form.windowTitle(), "名称の変更");
  EXPECT_EQ(form.nameEdit->text(), "C1");
  EXPECT_EQ(form.confirmButton->text(), "確定(&D)");
  EXPECT_EQ(form.cancelButton->text(), "中止(&A)");
  // Four steps lead back to the name box, so the tab cycle has exactly three stops.
  EXPECT_EQ(partshelf_test::tabWalk(form, 4),
            (std::vector<QString>{"Text1", "Command2", "Command1", "Text1"}));
}

TEST_F(RenameDialogTest, ConfirmReturnsTheNewNameAndCloses) {
  // Copied before the rename so it can be compared after apply, when the entry has changed.
  const toolkit::PreviewImage picture = *library.previews.previewOf(1);
  confirm(QStringLiteral("C2-new_9"));

  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(renamed(), u"C2-new_9");
  EXPECT_EQ(parts.entry(1).name, u"C1");  // the dialog itself changes nothing
  library.apply(form.change());
  EXPECT_EQ(parts.entry(1).name, u"C2-new_9");
  EXPECT_EQ(parts.dataOf(1), kLine);
  EXPECT_EQ(parts.entry(0).name, u"R1");
  // The part keeps its picture.
  EXPECT_EQ(*library.previews.previewOf(1), picture);
  // No mode code was confirmed, so the callback never ran.
  EXPECT_TRUE(modes.empty());
}

TEST_F(RenameDialogTest, EnterConfirmsAndEscapeCancels) {
  form.nameEdit->setText(QStringLiteral("C2"));
  // Return in the line edit confirms just as the button does.
  QTest::keyClick(form.nameEdit, Qt::Key_Return);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(renamed(), u"C2");

  // The same dialog is shown again after closing, so the result below reflects only the second
  // close.
  partshelf_test::showActive(form);
  form.nameEdit->setText(QStringLiteral("C3"));
  QTest::keyClick(form.nameEdit, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(RenameDialogTest, NameCheckAnswersDecideBetweenRenameAndStayingOpen) {
  // Cancel to the space question keeps the dialog open with the text untouched; result() stays 0,
  // as the dialog never closed.
  desktop.expectMessage(namePrompt(QStringLiteral(" ")), MessageAnswer::Cancel);
  confirm(QStringLiteral("C 2"));
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.nameEdit->text(), "C 2");
  EXPECT_EQ(form.result(), 0);

  // Clicking again asks the question again: the name check runs on every confirm.
  desktop.expectMessage(namePrompt(QStringLiteral(" ")), MessageAnswer::Ok);
  form.confirmButton->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(renamed(), u"C 2");
}

// Two parts of one name would stop the next open at the second, and a character the library code
// page cannot hold would be saved as "?"; the part's own name, or one differing in case, is fine.
TEST_F(RenameDialogTest, ANameTheDocumentRefusesIsShownAndTheDialogStaysOpen) {
  const struct {
    QString name;
    QString asked;  // the name check's questions, each answered OK
    QString cause;
  } cases[] = {
      {QStringLiteral("R1"), {}, QStringLiteral("同じ名称の部品が既にあります.")},
      {QStringLiteral("C10µF"), QStringLiteral("µ"),
       QStringLiteral("名称の文字\"µ\"(U+00B5)はﾗｲﾌﾞﾗﾘﾌｧｲﾙに保存できません.")},
  };
  // One dialog serves both refused names; after each refusal the name is selected in the focused
  // box, so typing replaces it.
  for (const auto& c : cases) {
    // Each character the name check questions is answered OK, so the name reaches the document and
    // its error box.
    for (const QChar ch : c.asked)
      desktop.expectMessage(namePrompt(QString(ch)), MessageAnswer::Ok);
    desktop.expectMessage({QStringLiteral("ｴﾗｰ"), QStringLiteral("名称を変更できませんでした."),
                           toolkit::MessageIcon::Error, toolkit::MessageButtons::Ok, c.cause},
                          MessageAnswer::Ok);
    confirm(c.name);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.focusWidget(), form.nameEdit);
    EXPECT_EQ(form.nameEdit->selectedText(), c.name);
    EXPECT_EQ(parts.entry(1).name, u"C1");
  }

  // Differs from "R1" only in case, so it is not taken as a duplicate.
  confirm(QStringLiteral("r1"));
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(renamed(), u"r1");

  // An empty callback is allowed. Confirming the part's own name unchanged is not refused as a
  // duplicate; the document was never updated to "r1", since nothing was applied.
  RenameDialog again{desktop, parts, 1, {}};
  again.confirmButton->click();
  EXPECT_EQ(again.result(), QDialog::Accepted);
  EXPECT_EQ(again.change().name, u"C1");
}

// Each code shows its information box, calls the callback once and leaves the dialog open with the
// text as typed.
TEST_F(RenameDialogTest, ModeCodesSwitchDebugModeAndKeepTheDialogOpen) {
  desktop.expectMessage(debugMessage(u"ﾃﾞﾊﾞｯｸﾞﾓｰﾄﾞを開始します."), MessageAnswer::Ok);
  confirm(QStringLiteral("yaiwfkqsv"));
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.nameEdit->text(), "yaiwfkqsv");

  desktop.expectMessage(debugMessage(u"ﾃﾞﾊﾞｯｸﾞﾓｰﾄﾞを終了します."), MessageAnswer::Ok);
  confirm(QStringLiteral("ezjiaygebk"));
  EXPECT_TRUE(form.isVisible());

  EXPECT_EQ(modes, (std::vector<bool>{true, false}));

  // Cancel still closes with the name as it was.
  form.cancelButton->click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

// With a leading space the code goes through the name check like any name; in upper case it is a
// plain rename and the callback stays untouched.
TEST_F(RenameDialogTest, CodesDifferingInCaseOrBySpaceAreNames) {
  desktop.expectMessage(namePrompt(QStringLiteral(" ")), MessageAnswer::Cancel);
  confirm(QStringLiteral(" yaiwfkqsv"));
  EXPECT_TRUE(form.isVisible());

  confirm(QStringLiteral("YAIWFKQSV"));
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(renamed(), u"YAIWFKQSV");
  EXPECT_TRUE(modes.empty());
}

// An empty name closes as Rejected, not as an accepted change to an empty name.
TEST_F(RenameDialogTest, EmptyNameClosesWithoutChange) {
  confirm(QString());
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

// Neither the box nor the change cuts a name at any length: 40000 characters are shown whole and
// 40001 come back whole.
TEST(RenameDialog, LongNamesAreNeitherCutNorRefused) {
  const std::u16string longName(40000, u'a');
  Library library{{{longName, kDot}}};
  toolkit::ScriptedDesktop desktop;
  RenameDialog form(desktop, library.document, 0, {});
  EXPECT_EQ(form.nameEdit->text().size(), 40000);

  form.nameEdit->setText(QString(40001, QLatin1Char('b')));
  form.confirmButton->click();
  EXPECT_EQ(form.change().name, std::u16string(40001, u'b'));
}

}  // namespace
}  // namespace partshelf
