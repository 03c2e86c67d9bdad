// The status bar: the number of parts, the matches while a search narrows the list, and the
// selected part's name with the size of its drawing.
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>

#include "main_window_fixture.h"
#include "part_search.h"
#include "toolkit/search_bar.h"

namespace partshelf_test {
namespace {

// Reads the status bar's labels by object name. If a label is missing, shown() returns a
// placeholder text, so the comparison fails with a readable value instead of dereferencing null.
class StatusBarTest : public MainWindowTest {
 protected:
  QString shown(const char* name) {
    const auto* label = form->statusBar()->findChild<QLabel*>(QLatin1String(name));
    return label ? label->text() : QStringLiteral("(no label)");
  }
  std::string count() { return shown("statusPartCount").toStdString(); }
  std::string selected() { return shown("statusSelectedPart").toStdString(); }
};

TEST_F(StatusBarTest, TellsThePartsTheMatchesAndTheSelectedPart) {
  EXPECT_EQ(count(), "部品数 0");
  EXPECT_EQ(selected(), "");
  openThreeParts();
  EXPECT_EQ(count(), "部品数 3");
  select(0);
  // Lands of size 1 at (0, 0) and (3, 2).
  EXPECT_EQ(selected(), "A    4 × 3 単位");
  select(2);
  // Row 2 has no drawing elements, so its name is followed by a note in place of a size.
  EXPECT_EQ(selected(), "C    描画要素なし");

  toolkit::SearchBar& bar = form->search->bar();
  bar.open();
  bar.field()->setText(QStringLiteral("b"));
  // While the search narrows the list, the count label shows matches over the total, and the
  // selection moves from C to the only match, B.
  EXPECT_EQ(count(), "一致 1 / 3");
  EXPECT_EQ(selected(), "B    6 × 6 単位");
  bar.field()->setText(QStringLiteral("x"));
  EXPECT_EQ(count(), "一致 0 / 3");
  // With no match nothing is selected, so the name label is empty.
  EXPECT_EQ(selected(), "");
  bar.field()->setText(QStringLiteral("b"));
  // Escape closes the search with B still selected, and the count goes back to the plain total.
  QTest::keyClick(bar.field(), Qt::Key_Escape);
  EXPECT_EQ(count(), "部品数 3");
  EXPECT_EQ(selected(), "B    6 × 6 単位");

  apply(libcore::RenamePart{1, u"B2"});
  EXPECT_EQ(selected(), "B2    6 × 6 単位");
  apply(libcore::AddPart{u"D", kLandData});
  EXPECT_EQ(count(), "部品数 4");
  expectMessage(QStringLiteral("保存しますか？"),
                QStringLiteral("現在編集中のﾌｧｲﾙは変更後に保存されていません."),
                toolkit::MessageIcon::Warning, toolkit::MessageButtons::YesNoCancel,
                toolkit::MessageAnswer::No);
  // Answering No to the save question drops the changes, so the new empty document resets both
  // labels.
  form->mnuFile_New->trigger();
  EXPECT_EQ(count(), "部品数 0");
  EXPECT_EQ(selected(), "");
  // countText groups thousands with commas: 32767 reads 32,767.
  EXPECT_EQ(toolkit::countText(32767).toStdString(), "32,767");
}

}  // namespace
}  // namespace partshelf_test
