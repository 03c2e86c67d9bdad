// Saving never writes over what the document did not read: a read that stopped part way, a board
// file, or a file another program changed after it was read. Each save over such a file asks
// first, offering to save under another name.
#include <chrono>
#include <filesystem>

#include "main_window_fixture.h"

namespace partshelf_test {
namespace {

using namespace std::chrono_literals;

const QString kSaveAsTitle = QStringLiteral("名前を付けて保存");
constexpr MessageAnswer kOverwrite = toolkit::customAnswer(0);
constexpr MessageAnswer kSaveAs = toolkit::customAnswer(1);
const QString kPartsNotRead = QStringLiteral(
    "このﾌｧｲﾙは途中までしか読み込まれていません(読み込んだ部品: %1個).\r\n"
    "上書きすると、読み込まれなかった部品はﾌｧｲﾙから失われます.");
const QString kChangedOnDisk = QStringLiteral(
    "このﾌｧｲﾙは読み込んだ後に他のﾌﾟﾛｸﾞﾗﾑで変更されています.\r\n"
    "上書きすると、その変更は失われます.");

class DocumentSafetyTest : public MainWindowTest {
 protected:
  // The question before writing over the file, answered with `answer`.
  void expectOverwriteQuestion(const QString& text, MessageAnswer answer) {
    toolkit::MessageBoxRequest request{QStringLiteral("保存"), text, MessageIcon::Warning};
    request.customButtons = {{QStringLiteral("上書き保存(&O)"), kOverwrite},
                             {QStringLiteral("名前を付けて保存(&A)..."), kSaveAs},
                             {QStringLiteral("ｷｬﾝｾﾙ"), MessageAnswer::Cancel}};
    request.defaultAnswer = kSaveAs;
    desktop.expectMessage(request, answer);
  }
  // Opens a library of A, B and C whose B has a drawing line that does not read: the read stops
  // after A.
  QString openStoppedRead() {
    const QString path = writeLibrary(QStringLiteral("stops.lib"),
                                      {{u"A", kLandData}, {u"B", u"LAND\r\n"}, {u"C", kLineData}});
    desktop.expectFileChosen(QStringLiteral("開く"), path);
    desktop.expectMessage(
        {QStringLiteral("ｴﾗｰ"), QStringLiteral("部品ﾃﾞｰﾀの読み込みｴﾗｰ."), MessageIcon::Error,
         MessageButtons::Ok,
         path + QStringLiteral("\r\n2番目の部品「B」(9行目): 数値でない値があります.")},
        MessageAnswer::Ok);
    form->mnuFile_Open->trigger();
    return path;
  }
};

TEST_F(DocumentSafetyTest, AReadThatStoppedIsSavedOverItsFileOnlyByExplicitChoice) {
  struct Case {
    const char* what;
    MessageAnswer answer;
    bool overwritten;
  } const cases[] = {
      {"cancel", MessageAnswer::Cancel, false},
      {"save as, then cancel the dialog", kSaveAs, false},
      {"overwrite", kOverwrite, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    parts.clear();
    const QString path = openStoppedRead();
    const std::string before = contents(path);
    EXPECT_EQ(shownTitle(), titleOf(path, true));
    EXPECT_TRUE(parts.isModified());

    expectOverwriteQuestion(kPartsNotRead.arg(1), c.answer);
    if (c.answer == kSaveAs) desktop.expectFileCancelled(kSaveAsTitle);
    form->mnuFile_Save->trigger();

    EXPECT_EQ(contents(path) == before, !c.overwritten);
    EXPECT_EQ(parts.isModified(), !c.overwritten);
    EXPECT_TRUE(desktop.verify());
  }
}

TEST_F(DocumentSafetyTest, AReadThatStoppedIsSavedUnderAnotherNameByDefault) {
  const QString path = openStoppedRead();
  const std::string before = contents(path);
  const QString other = dir.filePath(QStringLiteral("other.lib"));
  expectOverwriteQuestion(kPartsNotRead.arg(1), kSaveAs);
  desktop.expectFileChosen(kSaveAsTitle, other);
  form->mnuFile_Save->trigger();
  EXPECT_EQ(contents(path), before);
  EXPECT_NE(contents(other).find("GROUP:A\r\n"), std::string::npos);
  EXPECT_EQ(shownTitle(), titleOf(other));

  // The new file was written whole: saving it again asks nothing.
  apply(libcore::RenamePart{0, u"A-2"});
  form->mnuFile_Save->trigger();
  EXPECT_FALSE(parts.isModified());
  EXPECT_NE(contents(other).find("GROUP:A-2\r\n"), std::string::npos);
}

TEST_F(DocumentSafetyTest, TheSaveQuestionAndClosingDoNotCutDownAStoppedRead) {
  const QString path = openStoppedRead();
  const std::string before = contents(path);
  // Yes to "save changes?" before a new library: the question comes, cancel keeps everything.
  desktop.expectMessage({QStringLiteral("保存しますか？"),
                         QStringLiteral("現在編集中のﾌｧｲﾙは変更後に保存されていません."),
                         MessageIcon::Warning, MessageButtons::YesNoCancel},
                        MessageAnswer::Yes);
  expectOverwriteQuestion(kPartsNotRead.arg(1), MessageAnswer::Cancel);
  form->mnuFile_New->trigger();
  EXPECT_EQ(parts.count(), 1);
  EXPECT_EQ(parts.file(), path.toStdU16String());

  // Save As onto the same file asks too.
  desktop.expectFileChosen(kSaveAsTitle, path);
  expectOverwriteQuestion(kPartsNotRead.arg(1), MessageAnswer::Cancel);
  EXPECT_FALSE(form->SaveLibrary(true));

  expectMessage(QStringLiteral("警告"), QStringLiteral("このまま終了すると、変更は破棄されます."),
                MessageIcon::Warning, MessageButtons::OkCancel, MessageAnswer::Ok);
  EXPECT_TRUE(form->close());
  EXPECT_EQ(contents(path), before);
}

// A block whose "group:" is in lower case is a part to partshelf1 and passed over by partshelf: the
// open says so, and a save that only removed another part does not write it away unasked.
TEST_F(DocumentSafetyTest, PartsOnlyPartshelf1ReadsAreToldOnOpenAndNotSavedAwayUnasked) {
  const QString path = writeFile(
      QStringLiteral("lower.lib"),
      toolkit::encodeCp932(u"[Libraries]\r\nGROUP:A\r\n" + kLandData + u"ENDGR:\r\ngroup:B\r\n" +
                           kLineData + u"ENDGR:\r\nGROUP:C\r\nENDGR:\r\n"));
  const std::string before = contents(path);
  desktop.expectFileChosen(QStringLiteral("開く"), path);
  expectMessage(QStringLiteral("注意"),
                QStringLiteral("このﾌｧｲﾙには読み込まれなかった部品があります(6行目から).\r\n"
                               "partshelf1では部品として読まれますが、上書き保存するとﾌｧｲﾙから"
                               "失われます."),
                MessageIcon::Warning, MessageButtons::Ok, MessageAnswer::Ok);
  form->mnuFile_Open->trigger();
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"A", u"C"}));

  select(1);
  desktop.expectMessage(
      {QStringLiteral("警告"), QStringLiteral("本当に\"C\"を削除してもよろしいですか？"),
       MessageIcon::Warning, MessageButtons::OkCancel},
      MessageAnswer::Ok);
  form->mnuParts_RemoveSelected->trigger();
  expectOverwriteQuestion(kPartsNotRead.arg(2), kSaveAs);
  desktop.expectFileCancelled(kSaveAsTitle);
  form->mnuFile_Save->trigger();
  EXPECT_EQ(contents(path), before);
  EXPECT_TRUE(desktop.verify());
}

TEST_F(DocumentSafetyTest, BoardFilesAreKnownByContentAndByNameInAnyCase) {
  const std::string board = "[DrawItems]\r\nGROUP:U1\r\nLAND:X=0,Y=0,A=1,B=1\r\nENDGR:\r\n";
  struct Case {
    const char* file;
    std::string bytes;
    bool prompt;  // read as a board
  } const cases[] = {
      {"BOARD.PCB", board, true},
      {"board-copy.lib", board, true},
      {"parts.Pcb", "[Libraries]\r\nGROUP:A\r\nENDGR:\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = writeFile(QString::fromLatin1(c.file), c.bytes);
    desktop.expectFileChosen(QStringLiteral("開く"), path);
    if (c.prompt) {
      expectMessage(
          QStringLiteral("処理を続けますか？"),
          QStringLiteral("PCBﾌｧｲﾙの場合、ｸﾞﾙｰﾌﾟ化されているﾃﾞｰﾀのみﾛｰﾄﾞされます.\r\n"
                         "ｸﾞﾙｰﾌﾟ化されていないものでﾛｰﾄﾞしたいﾃﾞｰﾀがある時はOrvaneでｸﾞﾙｰﾌﾟ"
                         "化してから再度実行してください."),
          MessageIcon::Information, MessageButtons::OkCancel, MessageAnswer::Ok);
    }
    form->mnuFile_Open->trigger();
    apply(libcore::AddPart{u"new", kLineData});

    expectMessage(QStringLiteral("保存"),
                  QStringLiteral("PCBﾌｧｲﾙとして保存することはできません.\r\n"
                                 "ﾗｲﾌﾞﾗﾘﾌｧｲﾙとして保存してください."),
                  MessageIcon::Information, MessageButtons::Ok, MessageAnswer::Ok);
    desktop.expectFileCancelled(kSaveAsTitle);
    form->mnuFile_Save->trigger();
    EXPECT_EQ(contents(path), c.bytes);
    EXPECT_TRUE(desktop.verify());
    parts.clear();
  }
}

TEST_F(DocumentSafetyTest, AFileAnotherProgramChangedIsNotSavedOverUnasked) {
  struct Case {
    const char* what;
    MessageAnswer answer;
    bool overwritten;
  } const cases[] = {
      {"cancel", MessageAnswer::Cancel, false},
      {"save as, then cancel the dialog", kSaveAs, false},
      {"overwrite", kOverwrite, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    parts.clear();
    const QString path = openThreeParts();
    apply(libcore::RemovePart{0});
    // Another program adds a part D.
    const QString theirs =
        writeLibrary(QStringLiteral("theirs.lib"),
                     {{u"A", kLandData}, {u"B", kLineData}, {u"C", u""}, {u"D", kLandData}});
    std::filesystem::rename(theirs.toStdString(), path.toStdString());
    const std::string changed = contents(path);

    expectOverwriteQuestion(kChangedOnDisk, c.answer);
    if (c.answer == kSaveAs) desktop.expectFileCancelled(kSaveAsTitle);
    form->mnuFile_Save->trigger();
    EXPECT_EQ(contents(path) == changed, !c.overwritten);
    EXPECT_TRUE(desktop.verify());
  }
  // Once written, the file is ours again: the next save asks nothing.
  apply(libcore::RenamePart{0, u"B-2"});
  form->mnuFile_Save->trigger();
  EXPECT_FALSE(parts.isModified());
}

TEST_F(DocumentSafetyTest, AFileOnlyTouchedSinceItWasReadIsSavedWithoutAQuestion) {
  const QString path = openThreeParts();
  const std::filesystem::path file = path.toStdString();
  std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + 2s);
  apply(libcore::RemovePart{0});
  form->mnuFile_Save->trigger();
  EXPECT_EQ(contents(path).find("GROUP:A"), std::string::npos);
}

}  // namespace
}  // namespace partshelf_test
