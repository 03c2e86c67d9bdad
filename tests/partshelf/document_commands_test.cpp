// The File menu of the main window: start-up, new, open, save, save as, properties, the prompt
// before unsaved changes go, the close check and the menu enabling.
#include "libcore/library_reader.h"
#include "libcore/reader_messages.h"
#include "main_window_fixture.h"
#include "support/parts.h"
#include "toolkit/file_status_text.h"

namespace partshelf_test {
namespace {

using toolkit::FileDialogRequest;
using toolkit::FileDialogResult;

QString qtext(std::u16string_view text) {
  return QString::fromStdU16String(std::u16string(text));
}

// Title of the save-name dialog. Save As always shows it, and so does any Save that has no usable
// file to write to.
const QString kSaveAsTitle = QStringLiteral("名前を付けて保存");
// Detail expected under the not-a-library message for a file that starts with the classic
// "[Library]" header instead of "[Libraries]". Both the refused-open cases and the refused-save
// test expect it after the path and a CRLF.
const QString kClassicDetail = QStringLiteral(
    "partshelf1のﾗｲﾌﾞﾗﾘ(\"[Library]\")です.\r\n"
    "\"partshelf-cli convert 元のﾌｧｲﾙ 新しいﾌｧｲﾙ\" で変換すると開けます.");

// Scripts the Yes/No/Cancel question that New and Open ask when the document has unsaved changes.
// The answer decides whether the test then expects a save, a discard, or nothing at all.
void expectSaveQuestion(toolkit::ScriptedDesktop& desktop, MessageAnswer answer) {
  desktop.expectMessage({QStringLiteral("保存しますか？"),
                         QStringLiteral("現在編集中のﾌｧｲﾙは変更後に保存されていません."),
                         MessageIcon::Warning, MessageButtons::YesNoCancel},
                        answer);
}

// The pair from saveItemsEnabled is (Save, Save As): Save stays off while nothing has changed, but
// Save As is already on for the empty library.
TEST_F(MainWindowTest, StartsUntitledAndCleanWithSaveDisabled) {
  EXPECT_EQ(shownTitle(), kUntitledTitle);
  EXPECT_TRUE(parts.file().empty());
  EXPECT_FALSE(parts.isModified());
  // An empty library can be saved under a name.
  EXPECT_EQ(saveItemsEnabled(), std::make_pair(false, true));
  EXPECT_FALSE(form->mnuTEST->menuAction()->isVisible());
  EXPECT_EQ(form->GetZoomRatio(), 1);
}

// The third part has empty data, so the read must accept a group with no lines. The dialog
// callback checks the request before the chosen path is returned.
TEST_F(MainWindowTest, OpenReadsTheLibraryAndTitlesTheWindowWithItsPath) {
  const QString path =
      writeLibrary(QStringLiteral("abc.lib"), {{u"A", kLandData}, {u"B", kLineData}, {u"C", u""}});
  desktop.expectFileDialog(QStringLiteral("開く"), {FileDialogResult::Outcome::Chosen, path},
                           [](const FileDialogRequest& r) {
                             EXPECT_EQ(r.mode, FileDialogRequest::Mode::Open);
                             // Labels and patterns alternate, separated by '|'. Open offers both
                             // .lib and .pcb, while the Save As filter offers only .lib.
                             EXPECT_EQ(r.filter, QStringLiteral("Orvane ﾗｲﾌﾞﾗﾘﾌｧｲﾙ(*.lib)|*.lib|"
                                                                "Orvane PCBﾌｧｲﾙ(*.pcb)|*.pcb"));
                             EXPECT_EQ(r.defaultExt, QStringLiteral(".lib"));
                             EXPECT_TRUE(r.fileMustExist);
                             // Nothing has been chosen yet, so the dialog starts without a name.
                             // After a file is chosen, the shared dialog offers that file again.
                             EXPECT_TRUE(r.fileName.isEmpty());
                           });
  form->mnuFile_Open->trigger();

  EXPECT_EQ(shownTitle(), titleOf(path));
  EXPECT_EQ(parts.file(), path.toStdU16String());
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"A", u"B", u"C"}));
  // Ids follow file order from 0, so three parts give 0, 1, 2.
  EXPECT_EQ(partIds(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(form->model().rowCount(), 3);
  EXPECT_FALSE(parts.isModified());
  // A complete read leaves the document unmodified, so Save is off until the first change.
  EXPECT_EQ(saveItemsEnabled(), std::make_pair(false, true));
}

TEST_F(MainWindowTest, ReaderFailuresShowTheirMessageWithTheFileAndTheCause) {
  struct Case {
    const char* file;
    std::string bytes;
    const libcore::ReaderMessage& expected;
    QString detail;
    bool refused;  // nothing was read: the document stays as it was, untitled here
  };
  // Plain text and a classic-header file are not libraries, and an empty file is a read error; all
  // three are refused. A duplicate name is a read error found after the first A, so that file is
  // kept partly read and shown as differing from its file.
  const Case cases[] = {
      {"text.lib", "just some text\r\n", libcore::kNotALibraryMessage, {}, true},
      {"classic.lib", "[Library]\r\nGROUP:A\r\nENDGR:\r\n", libcore::kNotALibraryMessage,
       kClassicDetail, true},
      {"empty.lib", "", libcore::kReadErrorMessage, QStringLiteral("ﾌｧｲﾙが空です."), true},
      {"twice.lib", "[Libraries]\r\nGROUP:A\r\nENDGR:\r\nGROUP:A\r\nENDGR:\r\n",
       libcore::kReadErrorMessage,
       QStringLiteral("2番目の部品「A」(4行目): 同じ名前の部品が前にあります."), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = writeFile(QString::fromLatin1(c.file), c.bytes);
    desktop.expectFileChosen(QStringLiteral("開く"), path);
    // The detail is the path alone, or the path, a CRLF and the cause when the case has one.
    desktop.expectMessage(
        {qtext(c.expected.title), qtext(c.expected.text), MessageIcon::Error, MessageButtons::Ok,
         c.detail.isEmpty() ? path : path + QStringLiteral("\r\n") + c.detail},
        MessageAnswer::Ok);
    form->mnuFile_Open->trigger();
    // A read that stopped holds less than its file: it differs from it.
    EXPECT_EQ(shownTitle(), c.refused ? kUntitledTitle : titleOf(path, true));
    EXPECT_EQ(parts.file().empty(), c.refused);
    // Each case must use exactly the dialogs it scripted before the next case scripts its own.
    EXPECT_TRUE(desktop.verify());
  }
  // The duplicate name stopped the last read after its first part.
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"A"}));
}

// The refused open leaves the document untitled. Adding a part then modifies that untitled
// library, so Save has no file to write to and must ask for a name rather than overwrite the
// refused file.
TEST_F(MainWindowTest, ARefusedFileIsNeverSavedOver) {
  const std::string classic = "[Library]\r\nGROUP:A\r\nLAND:X=0,Y=0,A=1,B=1\r\nENDGR:\r\n";
  const QString path = writeFile(QStringLiteral("classic.lib"), classic);
  desktop.expectFileChosen(QStringLiteral("開く"), path);
  desktop.expectMessage(
      {qtext(libcore::kNotALibraryMessage.title), qtext(libcore::kNotALibraryMessage.text),
       MessageIcon::Error, MessageButtons::Ok, path + QStringLiteral("\r\n") + kClassicDetail},
      MessageAnswer::Ok);
  form->mnuFile_Open->trigger();
  apply(libcore::AddPart{u"new", kLandData});

  // Save asks for a name like any untitled library.
  desktop.expectFileCancelled(kSaveAsTitle);
  form->mnuFile_Save->trigger();
  // Cancelling the name dialog writes nothing: the classic file keeps its bytes and the change
  // stays unsaved.
  EXPECT_EQ(contents(path), classic);
  EXPECT_TRUE(parts.isModified());
}

TEST_F(MainWindowTest, BoardFileReadsItsGroupsOnlyWhenConfirmed) {
  const QString board = writeFile(QStringLiteral("board.pcb"),
                                  "[DrawItems]\r\nGROUP:U1\r\nLAND:X=0,Y=0,A=1,B=1\r\nENDGR:\r\n");
  // The same board is opened twice: Ok reads its one group U1 as a part, while Cancel leaves no
  // parts, not even the one read on the first pass. Both answers show the board's path as the
  // title.
  for (const MessageAnswer answer : {MessageAnswer::Ok, MessageAnswer::Cancel}) {
    desktop.expectFileChosen(QStringLiteral("開く"), board);
    expectMessage(qtext(libcore::kBoardFilePrompt.title), qtext(libcore::kBoardFilePrompt.text),
                  MessageIcon::Information, MessageButtons::OkCancel, answer);
    form->mnuFile_Open->trigger();
    EXPECT_EQ(shownTitle(), titleOf(board));
    EXPECT_EQ(parts.count(), answer == MessageAnswer::Ok ? 1 : 0);
  }
}

TEST_F(MainWindowTest, SavingABoardFileGoesToSaveAsAfterTheGuardAndLeavesTheBoardAlone) {
  const std::string boardBytes = "[DrawItems]\r\nGROUP:U1\r\nENDGR:\r\n";
  const QString board = writeFile(QStringLiteral("board.pcb"), boardBytes);
  desktop.expectFileChosen(QStringLiteral("開く"), board);
  expectMessage(qtext(libcore::kBoardFilePrompt.title), qtext(libcore::kBoardFilePrompt.text),
                MessageIcon::Information, MessageButtons::OkCancel, MessageAnswer::Ok);
  form->mnuFile_Open->trigger();
  apply(libcore::RenamePart{0, u"U2"});

  expectMessage(QStringLiteral("保存"),
                QStringLiteral("PCBﾌｧｲﾙとして保存することはできません.\r\n"
                               "ﾗｲﾌﾞﾗﾘﾌｧｲﾙとして保存してください."),
                MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok);
  desktop.expectFileCancelled(kSaveAsTitle);
  // A modified board document takes Save to a notice and then to Save As. Cancelling returns
  // false, and the board keeps its bytes and its modified title.
  EXPECT_FALSE(form->SaveLibrary(false));
  EXPECT_EQ(contents(board), boardBytes);
  EXPECT_TRUE(parts.isModified());
  EXPECT_EQ(shownTitle(), titleOf(board, true));
}

// The non-ASCII name with a space and the data lacking a final line break must both come back
// unchanged after the file is read again.
TEST_F(MainWindowTest, SaveAsWritesTheLibraryThatReadsBack) {
  apply(libcore::AddPart{u"抵抗 1/4W", kLandData});
  apply(libcore::AddPart{u"NO_EOL", u"LINE:X1=0,Y1=0,X2=1,Y2=1,W=1,L=1"});
  const QString path = dir.filePath(QStringLiteral("saved.lib"));
  desktop.expectFileDialog(kSaveAsTitle, {FileDialogResult::Outcome::Chosen, path},
                           [](const FileDialogRequest& r) {
                             EXPECT_EQ(r.mode, FileDialogRequest::Mode::Save);
                             EXPECT_EQ(r.filter, QStringLiteral("Orvane ﾗｲﾌﾞﾗﾘﾌｧｲﾙ(*.lib)|*.lib"));
                             EXPECT_EQ(r.defaultExt, QStringLiteral(".lib"));
                             EXPECT_TRUE(r.folderMustExist);
                             // The save dialog needs an existing folder and asks before replacing
                             // a file; the open dialog instead requires that the file exist.
                             EXPECT_TRUE(r.confirmOverwrite);
                           });
  form->mnuFile_SaveAs->trigger();

  EXPECT_EQ(shownTitle(), titleOf(path));
  EXPECT_FALSE(parts.isModified());
  // A separate RealDocument reads the saved file, so the check does not rest on the window's own
  // document.
  test_support::RealDocument readBack;
  ASSERT_EQ(readBack.read(path.toStdU16String()).outcome, libcore::ReadOutcome::Read);
  EXPECT_EQ(test_support::partsOf(readBack.document),
            (std::vector<Part>{{u"抵抗 1/4W", kLandData},
                               {u"NO_EOL", u"LINE:X1=0,Y1=0,X2=1,Y2=1,W=1,L=1"}}));
}

TEST_F(MainWindowTest, SaveWritesANamedLibraryWithoutAskingAndSaveAsOffersTheLastName) {
  const QString path = openThreeParts();
  apply(libcore::RemovePart{1});
  // No dialog is scripted, so Save on a named library must write directly; any dialog would fail
  // the test.
  form->mnuFile_Save->trigger();
  // C, with empty data, is still written as its own group, and the removed B is gone.
  EXPECT_NE(contents(path).find("GROUP:C\r\nENDGR:"), std::string::npos);
  EXPECT_EQ(contents(path).find("GROUP:B"), std::string::npos);

  // Open and save share one dialog: save as offers the file last chosen.
  desktop.expectFileDialog(kSaveAsTitle, {FileDialogResult::Outcome::Cancelled, {}},
                           [&](const FileDialogRequest& r) { EXPECT_EQ(r.fileName, path); });
  // Save As preselects abc.lib even though it was chosen by Open, and cancelling returns false.
  EXPECT_FALSE(form->SaveLibrary(true));
}

TEST_F(MainWindowTest, FailedSaveReportsItKeepsTheOldFileAndTheDocumentState) {
  const QString path = openThreeParts();
  const std::string before = contents(path);
  apply(libcore::RemovePart{0});

  // The first write fails with EIO. The expected detail is the toolkit's halfwidth text for that
  // status.
  toolkit::failWritesAfter(0);
  // The system's reason for the failed write comes below the message.
  const toolkit::FileStatus failure{toolkit::FileError::WriteFailed, {EIO, std::system_category()}};
  desktop.expectMessage(
      {QStringLiteral("ｴﾗｰ"), QStringLiteral("ﾌｧｲﾙの保存に失敗しました."), MessageIcon::Error,
       MessageButtons::Ok,
       QString::fromStdU16String(toolkit::fileStatusText(failure, toolkit::TextStyle::Halfwidth))},
      MessageAnswer::Ok);
  EXPECT_FALSE(form->SaveLibrary(false));
  // Cleared before the checks so the fault reaches nothing after this save.
  toolkit::clearWriteFaults();

  EXPECT_EQ(contents(path), before);
  EXPECT_TRUE(parts.isModified());
  EXPECT_EQ(shownTitle(), titleOf(path, true));
  // The folder holds only the original file, so the failed save left nothing new beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("abc.lib")});
}

// A library of 32,767 parts opens, says it cannot be saved as it is and what frees it; after a
// removal it saves, and after another a part can be added again.
TEST_F(MainWindowTest, ALibraryOverTheSaveLimitSaysSoAndWhatFreesIt) {
  std::string bytes = "[Libraries]\r\n";
  // Each empty group takes two lines. 32767 groups are one more than the 32,766 parts the messages
  // say can be saved.
  for (int i = 0; i < 32767; ++i)
    bytes += "GROUP:\r\nENDGR:\r\n";
  desktop.expectFileChosen(QStringLiteral("開く"), writeFile(QStringLiteral("full.lib"), bytes));
  // The notice is shown while the file is opening, so it is scripted before Open is triggered.
  expectMessage(QStringLiteral("注意"),
                QStringLiteral("このﾗｲﾌﾞﾗﾘには部品が32767個あるため、このままでは保存できません"
                               "(保存できる部品は32,766個までです).\r\n"
                               "部品(P) > 選択部品の削除(D)で部品を減らすと保存できます."),
                MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok);
  form->mnuFile_Open->trigger();
  ASSERT_EQ(parts.count(), 32767);

  const QString path = dir.filePath(QStringLiteral("saved.lib"));
  desktop.expectFileChosen(kSaveAsTitle, path);
  // Saving at 32767 parts fails with the count in the detail and creates no file.
  desktop.expectMessage(
      {QStringLiteral("ｴﾗｰ"), QStringLiteral("ﾌｧｲﾙの保存に失敗しました."), MessageIcon::Error,
       MessageButtons::Ok, QStringLiteral("保存できる部品は32,766個までです(部品数: 32767).")},
      MessageAnswer::Ok);
  EXPECT_FALSE(form->SaveLibrary(true));
  EXPECT_FALSE(QFile::exists(path));

  // One removal brings the count to 32766, which saves. A second removal brings it to 32765, so
  // adding a part returns it to 32766.
  apply(libcore::RemovePart{0});
  desktop.expectFileChosen(kSaveAsTitle, path);
  EXPECT_TRUE(form->SaveLibrary(true));
  apply(libcore::RemovePart{0});
  apply(libcore::AddPart{u"new", kLandData});
  EXPECT_EQ(parts.count(), 32766);
}

TEST_F(MainWindowTest, FailingFileDialogsShowTheirMessageAndChangeNothing) {
  const QString path = openThreeParts();
  // A dialog that fails, unlike one that is cancelled, shows an error; the open library, its parts
  // and its file stay as they were.
  desktop.expectFileDialog(QStringLiteral("開く"), {FileDialogResult::Outcome::Failed, {}});
  expectMessage(QStringLiteral("ｴﾗｰ"), QStringLiteral("ﾌｧｲﾙの読み込みに失敗しました."),
                MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok);
  form->mnuFile_Open->trigger();
  EXPECT_EQ(parts.count(), 3);
  EXPECT_EQ(parts.file(), path.toStdU16String());

  desktop.expectFileDialog(kSaveAsTitle, {FileDialogResult::Outcome::Failed, {}});
  expectMessage(QStringLiteral("ｴﾗｰ"), QStringLiteral("ﾌｧｲﾙの保存に失敗しました."),
                MessageIcon::Error, MessageButtons::Ok, MessageAnswer::Ok);
  EXPECT_FALSE(form->SaveLibrary(true));
  EXPECT_EQ(shownTitle(), titleOf(path));
}

TEST_F(MainWindowTest, NewAsksAboutUnsavedChanges) {
  struct Case {
    MessageAnswer answer;
    bool named;    // the library has a file to save to
    bool cleared;  // the new library replaced it
  };
  const Case cases[] = {
      {MessageAnswer::Cancel, true, false},
      {MessageAnswer::No, true, true},
      {MessageAnswer::Yes, true, true},
      // Yes on an untitled library asks for a name; cancelling that keeps everything.
      {MessageAnswer::Yes, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.answer) << (c.named ? " named" : ""));
    // No question is scripted here, so this New must find the document unmodified; the parts.clear
    // at the end of the previous pass ensures that.
    form->mnuFile_New->trigger();
    // Named cases open abc.lib and remove B. The untitled case adds A to the empty library.
    const QString path = c.named ? openThreeParts() : QString();
    if (c.named) {
      apply(libcore::RemovePart{1});
    } else {
      apply(libcore::AddPart{u"A", kLandData});
    }
    // Kept cases must show this title afterwards, unchanged.
    const QString title = shownTitle();

    expectSaveQuestion(desktop, c.answer);
    // Yes on an untitled library leads to Save As, and cancelling that dialog stops the New.
    if (c.answer == MessageAnswer::Yes && !c.named) desktop.expectFileCancelled(kSaveAsTitle);
    form->mnuFile_New->trigger();

    if (c.cleared) {
      EXPECT_EQ(parts.count(), 0);
      EXPECT_FALSE(parts.isModified());
      EXPECT_TRUE(parts.file().empty());
      EXPECT_EQ(shownTitle(), kUntitledTitle);
    } else {
      EXPECT_GT(parts.count(), 0);
      EXPECT_TRUE(parts.isModified());
      EXPECT_EQ(shownTitle(), title);
    }
    if (c.named) {
      // Only Yes saved the removal.
      EXPECT_EQ(contents(path).find("GROUP:B") == std::string::npos,
                c.answer == MessageAnswer::Yes);
    }
    EXPECT_TRUE(desktop.verify());
    parts.clear();
  }
}

TEST_F(MainWindowTest, OpenAfterUnsavedChanges) {
  openThreeParts();
  apply(libcore::RenamePart{0, u"A-2"});

  // Cancel: no dialog, everything stays, still modified.
  expectSaveQuestion(desktop, MessageAnswer::Cancel);
  // Cancel stops Open before its dialog, so no dialog is scripted.
  form->mnuFile_Open->trigger();
  EXPECT_EQ(parts.count(), 3);
  EXPECT_TRUE(parts.isModified());

  // No, then cancel the dialog: nothing took the changes' place, so they still count as unsaved.
  expectSaveQuestion(desktop, MessageAnswer::No);
  desktop.expectFileCancelled(QStringLiteral("開く"));
  form->mnuFile_Open->trigger();
  EXPECT_EQ(parts.count(), 3);
  EXPECT_TRUE(parts.isModified());
  // Still modified, so both Save and Save As stay on.
  EXPECT_EQ(saveItemsEnabled(), std::make_pair(true, true));
  expectMessage(QStringLiteral("警告"), QStringLiteral("このまま終了すると、変更は破棄されます."),
                MessageIcon::Warning, MessageButtons::OkCancel, MessageAnswer::Cancel);
  // Closing a modified document asks first; Cancel makes close return false and keeps the window.
  EXPECT_FALSE(form->close());
}

TEST_F(MainWindowTest, ClosingWithUnsavedChangesAsksFirst) {
  openThreeParts();
  form->show();
  // The preview ratio is a way of looking at the parts, not a change of them.
  form->mnuVisible_Zoom_Ratio[1]->trigger();
  EXPECT_FALSE(parts.isModified());
  apply(libcore::RemovePart{0});

  const auto expectWarning = [&](MessageAnswer answer) {
    expectMessage(QStringLiteral("警告"), QStringLiteral("このまま終了すると、変更は破棄されます."),
                  MessageIcon::Warning, MessageButtons::OkCancel, answer);
  };
  expectWarning(MessageAnswer::Cancel);
  // Exit runs the same close check; Cancel leaves the window shown.
  form->mnuFile_AppExit->trigger();
  EXPECT_TRUE(form->isVisible());

  expectWarning(MessageAnswer::Ok);
  // Ok lets the close go ahead and discards the removal.
  EXPECT_TRUE(form->close());
  EXPECT_FALSE(form->isVisible());
}

TEST_F(MainWindowTest, PropertiesShowsThePartCount) {
  const auto expectCount = [&](const QString& text) {
    expectMessage(QStringLiteral("ﾌﾟﾛﾊﾟﾃｨ"), text, MessageIcon::Information, MessageButtons::Ok,
                  MessageAnswer::Ok);
    form->mnuFile_Property->trigger();
  };
  // Properties reports the count: 0 for the new library and 3 after openThreeParts.
  expectCount(QStringLiteral("部品数：0"));
  openThreeParts();
  expectCount(QStringLiteral("部品数：3"));
}

}  // namespace
}  // namespace partshelf_test
