#include "part_edit_dialog.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <utility>

#include "classic/library_file.h"
#include "library_test_fixture.h"
#include "toolkit/app.h"

namespace {

using toolkit::MessageAnswer;
using toolkit::MessageBoxRequest;
using toolkit::MessageButtons;
using toolkit::MessageIcon;

const std::string kLibrary =
    "[Library]\r\nGROUP:R1\r\nr1 line\r\nENDGR:\r\nGROUP:C1\r\nc1 first\r\nc1 second\r\nENDGR:\r\n";

const MessageBoxRequest kOverwrite{"上書き",
                                   "既に同名の部品が登録されています。上書きしてもよろしいですか？",
                                   MessageIcon::Warning, MessageButtons::OkCancel};
const MessageBoxRequest kSaveFailed{"エラー", "登録できませんでした。", MessageIcon::Warning,
                                    MessageButtons::Ok};

MessageBoxRequest saved(const QString& name) {
  return {"完了", "部品(" + name + ")を登録しました。", MessageIcon::Information,
          MessageButtons::Ok};
}

PartEditDialog& form(QDialog& dialog) {
  return static_cast<PartEditDialog&>(dialog);
}

// Fills the boxes as typed (line breaks as the box holds them) and presses saveButton.
void typeAndSave(QDialog& dialog, const QString& name, const QString& data) {
  form(dialog).nameEdit->setText(name);
  form(dialog).dataEdit->setPlainText(data);
  form(dialog).saveButton->click();
}

using AddPartTest = LibraryTest;

// Each box sits in its frame below the frame's title, the buttons below the frames, and the
// dialog opens at the classic size.
TEST_F(AddPartTest, FramesHoldTheirBoxesBelowTheirTitles) {
  PartEditDialog dialog(desktop, main);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(dialog.size(),
            QSize(toolkit::twipsToPixels(6135, &dialog), toolkit::twipsToPixels(3480, &dialog)));
  const std::pair<QGroupBox*, QWidget*> framed[] = {{dialog.nameFrame, dialog.nameEdit},
                                                    {dialog.dataFrame, dialog.dataEdit}};
  for (const auto& [frame, box] : framed) {
    SCOPED_TRACE(frame->objectName().toStdString());
    EXPECT_EQ(box->parentWidget(), frame);
    EXPECT_GE(box->geometry().top(), frame->fontMetrics().height());
    EXPECT_TRUE(frame->rect().contains(box->geometry()));
  }
  EXPECT_LE(dialog.nameFrame->geometry().bottom(), dialog.dataFrame->geometry().top());
  for (const QPushButton* button : {dialog.saveButton, dialog.cancelButton}) {
    EXPECT_GT(button->geometry().top(), dialog.dataFrame->geometry().bottom());
    EXPECT_TRUE(dialog.rect().contains(button->geometry()));
  }
  EXPECT_LT(dialog.saveButton->geometry().left(), dialog.cancelButton->geometry().left());
}

TEST_F(AddPartTest, AddAppendsTheBlockAndListsTheName) {
  struct Case {
    QString name, data;
    std::string block;
  };
  const Case cases[] = {
      {"Q1", "a\nb", "GROUP:Q1\r\na\r\nb\r\nENDGR:\r\n"},
      {"", "", "GROUP:\r\n\r\nENDGR:\r\n"},
      // Differs from R1 only in case: a new part, no question.
      {"r1", "x\n", "GROUP:r1\r\nx\r\n\r\nENDGR:\r\n"},
      // Written in code page 932.
      {"抵抗ｱ", "線", "GROUP:\x92\xef\x8d\x52\xb1\r\n\x90\xfc\r\nENDGR:\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    const QString file = openLibrary(kLibrary);
    int result = -1;
    desktop
        .expectModal("PartEditDialog",
                     [&](QDialog& dialog) {
                       EXPECT_TRUE(form(dialog).nameEdit->text().isEmpty());
                       EXPECT_TRUE(form(dialog).dataEdit->toPlainText().isEmpty());
                       typeAndSave(dialog, c.name, c.data);
                       result = dialog.result();
                     })
        .expectMessage(saved(c.name), MessageAnswer::Ok);
    main.mnuLib_AddCpnt->trigger();
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(readBytes(file), kLibrary + c.block);
    EXPECT_TRUE(listed().contains(c.name));
  }
}

TEST_F(AddPartTest, EditShowsTheChosenPartAndOverwritesItAtTheEnd) {
  const QString file = openLibrary(kLibrary);
  select("R1");
  desktop
      .expectModal("PartEditDialog",
                   [&](QDialog& dialog) {
                     EXPECT_EQ(form(dialog).nameEdit->text(), "C1");
                     EXPECT_EQ(form(dialog).dataEdit->toPlainText(), "c1 first\nc1 second\n");
                     form(dialog).saveButton->click();
                   })
      .expectMessage(kOverwrite, MessageAnswer::Ok)
      .expectMessage(saved("C1"), MessageAnswer::Ok);
  // A double click on a name edits it: press, release, double click, release.
  QWidget* viewport = main.nameList->viewport();
  const QPoint at = main.nameList->visualItemRect(main.nameList->item(0)).center();
  QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
  // The unchanged data gains an empty line before its end line.
  EXPECT_EQ(readBytes(file),
            "[Library]\r\nGROUP:R1\r\nr1 line\r\nENDGR:\r\n"
            "GROUP:C1\r\nc1 first\r\nc1 second\r\n\r\nENDGR:\r\n");

  // Nothing selected: the dialog opens empty, as for adding.
  main.nameList->clearSelection();
  desktop.expectModal("PartEditDialog", [&](QDialog& dialog) {
    EXPECT_TRUE(form(dialog).nameEdit->text().isEmpty());
    form(dialog).cancelButton->click();
  });
  main.mnuLib_EditCpnt->trigger();
}

// Whether the name is new is decided by the file at the moment of the save, not by the list as
// it was read: a part another program added meanwhile is overwritten only when the user agrees,
// never added a second time.
TEST_F(AddPartTest, APartAnotherProgramAddedMeanwhileIsNotAddedTwice) {
  const QString file = openLibrary(kLibrary);
  const std::string theirs = kLibrary + "GROUP:N1\r\ntheirs\r\nENDGR:\r\n";
  writeBytes(file, theirs);
  desktop.expectModal("PartEditDialog", [&](QDialog& dialog) {
    typeAndSave(dialog, "N1", "mine");
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    form(dialog).cancelButton->click();
  });
  desktop.expectMessage(kOverwrite, MessageAnswer::Cancel);
  main.mnuLib_AddCpnt->trigger();
  EXPECT_EQ(readBytes(file), theirs);
  EXPECT_EQ(listed(), QStringList({"C1", "N1", "R1"}));
}

// A part the library could not hold as typed is refused with the reason, the fault selected in
// its box, and nothing written: a character outside the code page would be saved as "?", a line
// break in the name would split the header line, and a data line a reader takes as a block's
// start or end would cut the part when it is read back.
TEST_F(AddPartTest, APartTheLibraryCouldNotHoldIsRefusedWithTheReason) {
  struct Case {
    const char* what;
    QString name, data;
    QString message;
    bool inName;
    QString selected;
  };
  const QString unwritable =
      "はライブラリファイルに書き込めない文字です。\r\n別の文字に置き換えてください。";
  const Case cases[] = {
      {"micro sign in the name", "C10\u00B5F", "x", "部品名の「\u00B5」(U+00B5)" + unwritable, true,
       "\u00B5"},
      {"ohm sign in the name", "R10\u2126", "x", "部品名の「\u2126」(U+2126)" + unwritable, true,
       "\u2126"},
      {"character beyond the basic plane", "IC😀", "x", "部品名の「😀」(U+1F600)" + unwritable, true,
       "😀"},
      {"line break in the name", "R1\r\nLINE:X=0", "x", "部品名に改行を含めることはできません。",
       true, "\r"},
      {"ohm sign in the data", "R1", "LAND:X=0\nREM 10\u2126",
       "部品データの2行目の「\u2126」(U+2126)" + unwritable, false, "\u2126"},
      {"end marker inside a data line", "R1", "LAND:X=0\nREM ENDGR: x\nLINE:X=1",
       "部品データの2行目は部品の始まりか終わりの行(GROUP: や ENDGR:)として読まれるため、"
       "登録できません。\r\n\r\n2行目：REM ENDGR: x",
       false, "REM ENDGR: x"},
      {"start marker in any case", "R1", "group:X",
       "部品データの1行目は部品の始まりか終わりの行(GROUP: や ENDGR:)として読まれるため、"
       "登録できません。\r\n\r\n1行目：group:X",
       false, "group:X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString file = openLibrary(kLibrary);
    desktop.expectModal("PartEditDialog", [&](QDialog& dialog) {
      typeAndSave(dialog, c.name, c.data);
      EXPECT_EQ(dialog.result(), QDialog::Rejected);
      EXPECT_EQ(form(dialog).nameEdit->text(), c.name);
      EXPECT_EQ(form(dialog).dataEdit->toPlainText(), c.data);
      EXPECT_EQ(c.inName ? form(dialog).nameEdit->selectedText()
                         : form(dialog).dataEdit->textCursor().selectedText(),
                c.selected);
      form(dialog).cancelButton->click();
    });
    desktop.expectMessage(
        {"この部品は登録できません", c.message, MessageIcon::Warning, MessageButtons::Ok},
        MessageAnswer::Ok);
    main.mnuLib_AddCpnt->trigger();
    EXPECT_EQ(readBytes(file), kLibrary);
  }
}

// A name listed twice asks once: its OK removes every block of the name, so a second question
// could only end the save with the part gone.
TEST_F(AddPartTest, OverwriteAsksOnceAndCancelLeavesFileAndDialog) {
  const std::string twice = kLibrary + "GROUP:R1\r\nr1 again\r\nENDGR:\r\n";
  for (const MessageAnswer answer : {MessageAnswer::Cancel, MessageAnswer::Ok}) {
    const QString file = openLibrary(twice);
    desktop.expectModal("PartEditDialog", [&](QDialog& dialog) {
      typeAndSave(dialog, "R1", "new");
      EXPECT_EQ(dialog.result(),
                answer == MessageAnswer::Ok ? QDialog::Accepted : QDialog::Rejected);
      if (answer == MessageAnswer::Cancel) {
        EXPECT_EQ(form(dialog).dataEdit->toPlainText(), "new");
        form(dialog).cancelButton->click();
      }
    });
    desktop.expectMessage(kOverwrite, answer);
    if (answer == MessageAnswer::Ok) desktop.expectMessage(saved("R1"), MessageAnswer::Ok);
    main.mnuLib_AddCpnt->trigger();
    EXPECT_EQ(readBytes(file), answer == MessageAnswer::Cancel
                                   ? twice
                                   : "[Library]\r\nGROUP:C1\r\nc1 first\r\nc1 second\r\nENDGR:\r\n"
                                     "GROUP:R1\r\nnew\r\nENDGR:\r\n");
  }
}

// A part listed from a "group:" header is overwritten in place of its block, not added beside it.
TEST_F(AddPartTest, OverwriteReplacesAPartWhoseHeaderIsInAnyLetterCase) {
  const QString file =
      openLibrary("[Library]\r\ngroup:R1\r\nold\r\nENDGR:\r\nGROUP:C1\r\nENDGR:\r\n");
  desktop.expectModal("PartEditDialog", [&](QDialog& dialog) { typeAndSave(dialog, "R1", "new"); })
      .expectMessage(kOverwrite, MessageAnswer::Ok)
      .expectMessage(saved("R1"), MessageAnswer::Ok);
  main.mnuLib_AddCpnt->trigger();
  EXPECT_EQ(readBytes(file), "[Library]\r\nGROUP:C1\r\nENDGR:\r\nGROUP:R1\r\nnew\r\nENDGR:\r\n");
  EXPECT_EQ(listed(), QStringList({"C1", "R1"}));
}

// Whichever write of an overwrite fails, the old part stays in the library: there is no moment
// at which it is gone and the new one not yet written.
TEST_F(AddPartTest, AFailedOverwriteLeavesTheOldPartWhicheverWriteFails) {
  // The writes an overwrite takes, counted on a copy.
  const QString copy = path("copy.lib");
  int writes = 0;
  for (;; ++writes) {
    ASSERT_LT(writes, 20);
    writeBytes(copy, kLibrary);
    toolkit::failWritesAfter(writes);
    const bool done =
        classic::replacePart(copy.toStdString(), u"R1", u"new") == toolkit::FileError::None;
    toolkit::clearWriteFaults();
    if (done) break;
  }
  toolkit::MessageBoxRequest failedWrite = kSaveFailed;
  failedWrite.detail = writeFailure(EIO);
  // Up to the last write the save fails and the library is as it was; with that write it is done.
  for (int failing = 0; failing <= writes; ++failing) {
    SCOPED_TRACE(failing);
    const bool done = failing == writes;
    const QString file = openLibrary(kLibrary);
    desktop
        .expectModal("PartEditDialog",
                     [&](QDialog& dialog) {
                       toolkit::failWritesAfter(failing);
                       typeAndSave(dialog, "R1", "new");
                       toolkit::clearWriteFaults();
                       EXPECT_EQ(dialog.result(), done ? QDialog::Accepted : QDialog::Rejected);
                       if (!done) form(dialog).cancelButton->click();
                     })
        .expectMessage(kOverwrite, MessageAnswer::Ok)
        .expectMessage(done ? saved("R1") : failedWrite, MessageAnswer::Ok);
    main.mnuLib_AddCpnt->trigger();
    EXPECT_EQ(readBytes(file), done ? "[Library]\r\nGROUP:C1\r\nc1 first\r\nc1 second\r\nENDGR:\r\n"
                                      "GROUP:R1\r\nnew\r\nENDGR:\r\n"
                                    : kLibrary);
  }
}

TEST_F(AddPartTest, FailedSaveReportsKeepsTheDialogOpenAndTheLibraryWhole) {
  struct Case {
    const char* what;
    QString name;
  };
  for (const Case& c : {Case{"append fails", "new"}, Case{"overwrite fails", "R1"}}) {
    SCOPED_TRACE(c.what);
    const QString file = openLibrary(kLibrary);
    desktop.expectModal("PartEditDialog", [&](QDialog& dialog) {
      toolkit::failWritesAfter(0);
      typeAndSave(dialog, c.name, "d");
      toolkit::clearWriteFaults();
      EXPECT_EQ(dialog.result(), QDialog::Rejected);
      EXPECT_EQ(form(dialog).nameEdit->text(), c.name);
      form(dialog).cancelButton->click();
    });
    if (c.name == "R1") desktop.expectMessage(kOverwrite, MessageAnswer::Ok);
    toolkit::MessageBoxRequest failed = kSaveFailed;
    failed.detail = writeFailure(EIO);
    desktop.expectMessage(failed, MessageAnswer::Ok);
    main.mnuLib_AddCpnt->trigger();
    EXPECT_EQ(readBytes(file), kLibrary);
  }
}

}  // namespace
