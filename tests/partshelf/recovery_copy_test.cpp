// Unsaved changes kept in a recovery copy: written after a change into the recovery folder, gone
// once saved or let go, and offered back by the next program when the one that wrote it ended.
#include "recovery_copy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <csignal>

#include "main_window_fixture.h"
#include "toolkit/termination_signals.h"

namespace partshelf_test {
namespace {

using partshelf::RecoveryCopy;

constexpr MessageAnswer kRestore = toolkit::customAnswer(0);
constexpr MessageAnswer kDiscard = toolkit::customAnswer(1);

std::vector<std::u16string> namesOf(const libcore::Document& document) {
  std::vector<std::u16string> found;
  for (const libcore::PartEntry& e : document.entries())
    found.push_back(e.name);
  return found;
}

class RecoveryCopyTest : public MainWindowTest {
 protected:
  // The recovery folder's files, sorted.
  QStringList copies() const {
    return QDir(folder()).entryList({QStringLiteral("*.lib"), QStringLiteral("*.ini")}, QDir::Files,
                                    QDir::Name);
  }
  QString folder() const { return dir.filePath(QStringLiteral("state/recovery")); }
  // The question about a copy of this file, answered with `answer`.
  void expectOffer(toolkit::ScriptedDesktop& on, const QString& file, MessageAnswer answer) {
    toolkit::MessageBoxRequest question{
        QStringLiteral("復元しますか？"),
        QStringLiteral("保存されていない変更が残っています.\r\n%1\r\n変更を復元しますか？")
            .arg(file),
        MessageIcon::Question};
    question.customButtons = {{QStringLiteral("復元(&R)"), kRestore},
                              {QStringLiteral("破棄(&D)"), kDiscard},
                              {QStringLiteral("後で(&L)"), MessageAnswer::Cancel}};
    question.defaultAnswer = kRestore;
    on.expectMessage(question, answer);
  }
  // A window with a change copied, whose program then ends without its user closing it: the
  // copy stays, and no running program holds it.
  QString leaveACopy() {
    const QString path = openThreeParts();
    apply(libcore::RenamePart{0, u"A-2"});
    {
      RecoveryCopy recovery(*form, folder());
      apply(libcore::RemovePart{1});
      recovery.writeNow();
    }
    return path;
  }
};

TEST_F(RecoveryCopyTest, AChangeIsCopiedIntoTheFolderAndTheCopyGoesOnceSaved) {
  RecoveryCopy recovery(*form, folder());
  const QString path = openThreeParts();
  EXPECT_FALSE(recovery.pending());
  apply(libcore::RenamePart{0, u"A-2"});
  // Written a moment later, once for changes in quick succession.
  EXPECT_TRUE(recovery.pending());
  apply(libcore::RemovePart{1});
  recovery.writeNow();
  EXPECT_FALSE(recovery.pending());
  ASSERT_EQ(copies().size(), 2);
  EXPECT_NE(contents(recovery.copyPath()).find("GROUP:A-2\r\n"), std::string::npos);
  EXPECT_EQ(contents(recovery.copyPath()).find("GROUP:B"), std::string::npos);
  // Never beside the library.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("abc.lib")});

  // Undoing every change makes the document equal its file again: nothing to keep.
  apply(libcore::Undo{});
  recovery.writeNow();
  EXPECT_EQ(copies().size(), 2);
  apply(libcore::Undo{});
  EXPECT_TRUE(copies().isEmpty());

  apply(libcore::RenamePart{2, u"C-2"});
  recovery.writeNow();
  ASSERT_EQ(copies().size(), 2);
  form->mnuFile_Save->trigger();
  EXPECT_TRUE(copies().isEmpty());
  EXPECT_FALSE(recovery.pending());
}

TEST_F(RecoveryCopyTest, ClosingTheWindowAsTheUserAskedLetsTheCopyGo) {
  RecoveryCopy recovery(*form, folder());
  openThreeParts();
  apply(libcore::RemovePart{0});
  recovery.writeNow();
  ASSERT_EQ(copies().size(), 2);

  expectMessage(QStringLiteral("警告"), QStringLiteral("このまま終了すると、変更は破棄されます."),
                MessageIcon::Warning, MessageButtons::OkCancel, MessageAnswer::Cancel);
  EXPECT_FALSE(form->close());
  EXPECT_EQ(copies().size(), 2);
  expectMessage(QStringLiteral("警告"), QStringLiteral("このまま終了すると、変更は破棄されます."),
                MessageIcon::Warning, MessageButtons::OkCancel, MessageAnswer::Ok);
  EXPECT_TRUE(form->close());
  EXPECT_TRUE(copies().isEmpty());
}

// The next program offers the copy: restored, the changes are back, tied to their file as it was
// known, so that saving over it asks what it would have asked before.
TEST_F(RecoveryCopyTest, ALeftCopyIsOfferedAndRestoredForItsFile) {
  const QString path = leaveACopy();
  ASSERT_EQ(copies().size(), 2);

  toolkit::ScriptedDesktop nextDesktop;
  partshelf::MainWindow next(nextDesktop);
  RecoveryCopy recovery(next, folder());
  expectOffer(nextDesktop, path, kRestore);
  EXPECT_TRUE(recovery.offerLeftCopies());
  EXPECT_EQ(namesOf(next.document()), (std::vector<std::u16string>{u"A-2", u"C"}));
  EXPECT_EQ(next.document().file(), path.toStdU16String());
  EXPECT_TRUE(next.document().isModified());
  EXPECT_TRUE(next.isWindowModified());
  // The copy is now the new program's own.
  EXPECT_EQ(copies().size(), 2);
  EXPECT_TRUE(QFileInfo::exists(recovery.copyPath()));

  // The file is as it was read: saving writes the changes over it.
  next.mnuFile_Save->trigger();
  EXPECT_NE(contents(path).find("GROUP:A-2\r\n"), std::string::npos);
  EXPECT_TRUE(copies().isEmpty());
}

TEST_F(RecoveryCopyTest, ALeftCopyIsKeptForLaterOrDiscarded) {
  const QString path = leaveACopy();
  for (const MessageAnswer answer : {MessageAnswer::Cancel, kDiscard}) {
    toolkit::ScriptedDesktop nextDesktop;
    partshelf::MainWindow next(nextDesktop);
    RecoveryCopy recovery(next, folder());
    expectOffer(nextDesktop, path, answer);
    EXPECT_FALSE(recovery.offerLeftCopies());
    EXPECT_EQ(next.document().count(), 0);
    EXPECT_EQ(copies().size(), answer == kDiscard ? 0 : 2);
  }
}

// A copy another running program keeps is its own: it is not offered.
TEST_F(RecoveryCopyTest, ACopyOfARunningProgramIsNotOffered) {
  RecoveryCopy recovery(*form, folder());
  openThreeParts();
  apply(libcore::RemovePart{0});
  recovery.writeNow();

  toolkit::ScriptedDesktop nextDesktop;
  partshelf::MainWindow next(nextDesktop);
  RecoveryCopy nextRecovery(next, folder());
  EXPECT_FALSE(nextRecovery.offerLeftCopies());
  EXPECT_EQ(copies().size(), 2);
}

// A signal that ends the program arrives on the event loop, where the copy can be written, not in
// the handler.
TEST(TerminationSignals, ArriveOnTheEventLoop) {
  std::vector<int> received;
  {
    toolkit::TerminationSignals termination;
    QObject::connect(&termination, &toolkit::TerminationSignals::received,
                     [&received](int number) { received.push_back(number); });
    std::raise(SIGHUP);
    std::raise(SIGTERM);
    EXPECT_TRUE(received.empty());
    for (int round = 0; round < 100 && received.size() < 2; ++round)
      QCoreApplication::processEvents();
  }
  EXPECT_EQ(received, (std::vector<int>{SIGHUP, SIGTERM}));
}

TEST(RecoveryFolder, IsInTheUsersStateFolder) {
  const QByteArray saved = qgetenv("XDG_STATE_HOME");
  qputenv("XDG_STATE_HOME", "/state/home");
  EXPECT_EQ(RecoveryCopy::defaultFolder(), QStringLiteral("/state/home/partshelf/recovery"));
  qunsetenv("XDG_STATE_HOME");
  EXPECT_EQ(RecoveryCopy::defaultFolder(),
            QDir::homePath() + QStringLiteral("/.local/state/partshelf/recovery"));
  qputenv("XDG_STATE_HOME", saved);
}

}  // namespace
}  // namespace partshelf_test
