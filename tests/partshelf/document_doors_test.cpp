// Every way a user changes a library and every way out of it: no change goes unmarked, no way
// out drops it unasked, and what the document refuses is refused at every door.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "main_window_fixture.h"
#include "partshelf/add_part_dialog.h"
#include "partshelf/part_data_dialog.h"
#include "partshelf/part_name_check.h"
#include "partshelf/rename_dialog.h"
#include "toolkit/file_status_text.h"

namespace partshelf_test {
namespace {

const QString kSaveAsTitle = QStringLiteral("名前を付けて保存");

class DocumentDoorsTest : public MainWindowTest {
 protected:
  // One part A, read from its file.
  QString openOnePart() {
    const QString path = writeLibrary(QStringLiteral("one.lib"), {{u"A", kLandData}});
    open(path);
    return path;
  }
  void rename(int row, const QString& name) {
    select(row);
    desktop.expectModal(QStringLiteral("RenameDialog"), [name](QDialog& dialog) {
      auto& rename = static_cast<partshelf::RenameDialog&>(dialog);
      rename.nameEdit->setText(name);
      rename.confirmButton->click();
    });
    form->mnuParts_RenameSelected->trigger();
  }
  void editData(int row, const QString& data) {
    select(row);
    desktop.expectModal(QStringLiteral("PartDataDialog"), [data](QDialog& dialog) {
      auto& edit = static_cast<partshelf::PartDataDialog&>(dialog);
      edit.dataEdit->setPlainText(data);
      edit.confirmButton->click();
    });
    QTest::keyClick(form->partList, Qt::Key_Return);
  }
  // The add dialog with a name and data typed; `refusal` is the cause of the refusal expected,
  // after which the dialog is cancelled.
  void add(const QString& name, const QString& data, const QString& refusal = {}) {
    desktop.expectModal(QStringLiteral("AddPartDialog"), [=, this](QDialog& dialog) {
      auto& adding = static_cast<partshelf::AddPartDialog&>(dialog);
      adding.nameEdit->setText(name);
      adding.dataEdit->setPlainText(data);
      for (const QChar c : name) {
        if (partshelf::PartNameAlphabet.find(c.unicode()) == std::u16string_view::npos) {
          desktop.expectMessage(
              {QStringLiteral("続行しますか？"),
               QStringLiteral("許可されていない文字\"%1\"が使われています.").arg(c),
               MessageIcon::Warning, MessageButtons::OkCancel},
              MessageAnswer::Ok);
        }
      }
      if (!refusal.isEmpty()) {
        desktop.expectMessage({QStringLiteral("ｴﾗｰ"), QStringLiteral("追加できませんでした."),
                               MessageIcon::Error, MessageButtons::Ok, refusal},
                              MessageAnswer::Ok);
      }
      adding.confirmButton->click();
      if (!refusal.isEmpty()) {
        EXPECT_NE(adding.result(), QDialog::Accepted);
        adding.reject();
      }
    });
    form->mnuParts_Add->trigger();
    EXPECT_TRUE(desktop.verify());
  }
  void remove(int row) {
    select(row);
    desktop.expectMessage({QStringLiteral("警告"),
                           QStringLiteral("本当に\"%1\"を削除してもよろしいですか？")
                               .arg(QString::fromStdU16String(parts.entry(row).name)),
                           MessageIcon::Warning, MessageButtons::OkCancel},
                          MessageAnswer::Ok);
    form->mnuParts_RemoveSelected->trigger();
  }
  void expectSaveQuestion(MessageAnswer answer) {
    expectMessage(QStringLiteral("保存しますか？"),
                  QStringLiteral("現在編集中のﾌｧｲﾙは変更後に保存されていません."),
                  MessageIcon::Warning, MessageButtons::YesNoCancel, answer);
  }
  void expectCloseWarning(MessageAnswer answer) {
    expectMessage(QStringLiteral("警告"), QStringLiteral("このまま終了すると、変更は破棄されます."),
                  MessageIcon::Warning, MessageButtons::OkCancel, answer);
  }
};

// A rename, a data edit, removing the only part, and undoing or redoing either after a save: each
// is a change the title shows, Save writes, and no way out drops unasked.
TEST_F(DocumentDoorsTest, EveryChangeIsMarkedAndNoWayOutDropsIt) {
  const struct {
    const char* what;
    std::function<void()> change;
    const char* saved;  // what the file holds of the part after Save
  } changes[] = {
      {"rename", [this] { rename(0, QStringLiteral("ZZ")); }, "GROUP:ZZ\r\n"},
      {"data edit", [this] { editData(0, QStringLiteral("LAND:X=9,Y=9,A=1,B=1")); },
       "LAND:X=9,Y=9"},
      {"removing the only part", [this] { remove(0); }, "[Libraries]\r\n"},
      {"undoing a rename after a save",
       [this] {
         rename(0, QStringLiteral("ZZ"));
         form->mnuFile_Save->trigger();
         form->mnuParts_Undo->trigger();
       },
       "GROUP:A\r\n"},
      {"redoing a data edit after a save",
       [this] {
         editData(0, QStringLiteral("LAND:X=9,Y=9,A=1,B=1"));
         form->mnuFile_Save->trigger();
         form->mnuParts_Undo->trigger();
         form->mnuFile_Save->trigger();
         form->mnuParts_Redo->trigger();
       },
       "LAND:X=9,Y=9"},
  };
  const QString other = writeLibrary(QStringLiteral("other.lib"), {{u"O", kLineData}});
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    parts.clear();
    const QString path = openOnePart();
    form->show();
    c.change();
    ASSERT_TRUE(desktop.verify());
    EXPECT_TRUE(parts.isModified());
    EXPECT_EQ(shownTitle(), titleOf(path, true));
    EXPECT_EQ(saveItemsEnabled(), std::make_pair(true, true));

    // Exit, Ctrl+Q and the close button all close the window: it asks first.
    expectCloseWarning(MessageAnswer::Cancel);
    form->mnuFile_AppExit->trigger();
    expectCloseWarning(MessageAnswer::Cancel);
    EXPECT_FALSE(form->close());
    // New, Open and a recent file ask whether to save.
    expectSaveQuestion(MessageAnswer::Cancel);
    form->mnuFile_New->trigger();
    expectSaveQuestion(MessageAnswer::Cancel);
    form->mnuFile_Open->trigger();
    expectSaveQuestion(MessageAnswer::Cancel);
    EXPECT_EQ(form->openLibraryFile(other), partshelf::MainWindow::OpenOutcome::Kept);
    EXPECT_TRUE(desktop.verify());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(parts.file(), path.toStdU16String());

    // Save writes the change.
    form->mnuFile_Save->trigger();
    EXPECT_NE(contents(path).find(c.saved), std::string::npos) << contents(path);
    EXPECT_FALSE(parts.isModified());
    EXPECT_EQ(shownTitle(), titleOf(path));
  }
}

// Uniqueness is decided among the parts as they are named now, at every door.
TEST_F(DocumentDoorsTest, ARenamedPartsNewNameIsTakenAndItsOldNameFree) {
  openOnePart();
  rename(0, QStringLiteral("ZZ"));
  add(QStringLiteral("ZZ"), QString::fromStdU16String(kLineData),
      QStringLiteral("同じ名称の部品が既にあります."));
  add(QStringLiteral("A"), QString::fromStdU16String(kLineData));
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"ZZ", u"A"}));
}

// What a library could not hold, or would not read back as it was written, is refused with the
// character or line at fault.
TEST_F(DocumentDoorsTest, NamesAndDataALibraryCannotHoldAreRefused) {
  openOnePart();
  add(QStringLiteral("C10µF"), QString(),
      QStringLiteral("名称の文字\"µ\"(U+00B5)はﾗｲﾌﾞﾗﾘﾌｧｲﾙに保存できません."));
  add(QStringLiteral("R10\u2126"), QString(),
      QStringLiteral("名称の文字\"\u2126\"(U+2126)はﾗｲﾌﾞﾗﾘﾌｧｲﾙに保存できません."));
  add(QStringLiteral("U1"), QStringLiteral("LAND:X=0,Y=0,A=1,B=1\nREM ENDGR: note"),
      QStringLiteral("2行目: \"ENDGR:\"を含む行と\"GROUP:\"で始まる行は部品の区切りと見なされる"
                     "ため使えません."));
  EXPECT_EQ(names(), std::vector<std::u16string>{u"A"});
  EXPECT_FALSE(parts.isModified());
}

// A Save As that fails (a full disk) leaves the document tied to the file it was read from and
// knowing that the read stopped: Save As onto that file then asks before writing its unread
// parts away.
TEST_F(DocumentDoorsTest, AFailedSaveAsForgetsNothingAboutTheStoppedRead) {
  const QString path = writeLibrary(QStringLiteral("stops.lib"),
                                    {{u"A", kLandData}, {u"B", u"LAND\r\n"}, {u"C", kLineData}});
  desktop.expectFileChosen(QStringLiteral("開く"), path);
  desktop.expectMessage(
      {QStringLiteral("ｴﾗｰ"), QStringLiteral("部品ﾃﾞｰﾀの読み込みｴﾗｰ."), MessageIcon::Error,
       MessageButtons::Ok,
       path + QStringLiteral("\r\n2番目の部品「B」(9行目): 数値でない値があります.")},
      MessageAnswer::Ok);
  form->mnuFile_Open->trigger();
  const std::string before = contents(path);

  toolkit::failWritesAfter(0);
  desktop.expectFileChosen(kSaveAsTitle, dir.filePath(QStringLiteral("full.lib")));
  desktop.expectMessage({QStringLiteral("ｴﾗｰ"), QStringLiteral("ﾌｧｲﾙの保存に失敗しました."),
                         MessageIcon::Error, MessageButtons::Ok,
                         QString::fromStdU16String(toolkit::fileStatusText(
                             {toolkit::FileError::WriteFailed, {EIO, std::system_category()}},
                             toolkit::TextStyle::Halfwidth))},
                        MessageAnswer::Ok);
  EXPECT_FALSE(form->SaveLibrary(true));
  toolkit::clearWriteFaults();
  EXPECT_EQ(parts.file(), path.toStdU16String());
  EXPECT_EQ(shownTitle(), titleOf(path, true));

  desktop.expectFileChosen(kSaveAsTitle, path);
  toolkit::MessageBoxRequest question{
      QStringLiteral("保存"),
      QStringLiteral("このﾌｧｲﾙは途中までしか読み込まれていません(読み込んだ部品: 1個).\r\n"
                     "上書きすると、読み込まれなかった部品はﾌｧｲﾙから失われます."),
      MessageIcon::Warning};
  question.customButtons = {{QStringLiteral("上書き保存(&O)"), toolkit::customAnswer(0)},
                            {QStringLiteral("名前を付けて保存(&A)..."), toolkit::customAnswer(1)},
                            {QStringLiteral("ｷｬﾝｾﾙ"), MessageAnswer::Cancel}};
  question.defaultAnswer = toolkit::customAnswer(1);
  desktop.expectMessage(question, MessageAnswer::Cancel);
  EXPECT_FALSE(form->SaveLibrary(true));
  EXPECT_EQ(contents(path), before);
}

// A board file is never replaced by a library, whatever the letter case of its name and whether
// it is chosen by Save As or known by its content.
TEST_F(DocumentDoorsTest, SaveAsOntoABoardFileIsRefusedAsSaveIs) {
  const std::string boardBytes = "[DrawItems]\r\nGROUP:U1\r\nENDGR:\r\n";
  const QString boards[] = {writeFile(QStringLiteral("board.Pcb"), boardBytes),
                            writeFile(QStringLiteral("board-copy.lib"), boardBytes)};
  apply(libcore::AddPart{u"A", kLandData});
  for (const QString& board : boards) {
    SCOPED_TRACE(board.toStdString());
    desktop.expectFileChosen(kSaveAsTitle, board);
    expectMessage(QStringLiteral("保存"),
                  QStringLiteral("PCBﾌｧｲﾙとして保存することはできません.\r\n"
                                 "ﾗｲﾌﾞﾗﾘﾌｧｲﾙとして保存してください."),
                  MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok);
    desktop.expectFileCancelled(kSaveAsTitle);
    EXPECT_FALSE(form->SaveLibrary(true));
    EXPECT_EQ(contents(board), boardBytes);
    EXPECT_TRUE(parts.isModified());
  }
}

// A file that cannot be opened leaves the library that was open as it was, changes and all; the
// message says which file and why.
TEST_F(DocumentDoorsTest, ARefusedOpenKeepsTheLibraryThatWasOpen) {
  const QString path = openOnePart();
  rename(0, QStringLiteral("A-2"));
  const QString missing = dir.filePath(QStringLiteral("gone.lib"));
  expectSaveQuestion(MessageAnswer::No);
  desktop.expectMessage({QStringLiteral("ｴﾗｰ"), QStringLiteral("部品ﾃﾞｰﾀの読み込みｴﾗｰ."),
                         MessageIcon::Error, MessageButtons::Ok,
                         missing + QStringLiteral("\r\n") +
                             QString::fromStdU16String(toolkit::fileStatusText(
                                 toolkit::readWholeFile(missing.toStdString()).error,
                                 toolkit::TextStyle::Halfwidth))},
                        MessageAnswer::Ok);
  EXPECT_EQ(form->openLibraryFile(missing), partshelf::MainWindow::OpenOutcome::Missing);
  EXPECT_EQ(names(), std::vector<std::u16string>{u"A-2"});
  EXPECT_TRUE(parts.isModified());
  EXPECT_TRUE(parts.canUndo());
  EXPECT_EQ(shownTitle(), titleOf(path, true));
}

}  // namespace
}  // namespace partshelf_test
