// Finding a part from the keyboard: 検索(&F) in the Parts menu, the count of matches, the first
// match chosen as the text narrows the list, Down and Enter into the matches, Esc back to the
// whole list; the preview pane shows only what the list shows.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "main_window_fixture.h"
#include "part_search.h"
#include "preview_pane.h"
#include "toolkit/search_bar.h"

namespace partshelf_test {
namespace {

class FindTest : public MainWindowTest {
 protected:
  void SetUp() override {
    open(writeLibrary(QStringLiteral("find.lib"), {{u"R1608", kLandData},
                                                   {u"SOIC-8", kLineData},
                                                   {u"R2012", kLandData},
                                                   {u"SOIC-14", kLineData},
                                                   {u"C1608", kLandData}}));
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }
  toolkit::SearchBar& bar() { return form->search->bar(); }
  QLineEdit& field() { return *bar().field(); }
  void type(const QString& text) {
    QTest::keyClick(form.get(), Qt::Key_F, Qt::ControlModifier);
    field().setText(text);
  }
  QString count() { return bar().countLabel()->text(); }
  int paneRow() const { return form->previewPane->row(); }
};

TEST_F(FindTest, FindStandsInThePartsMenuWithCtrlF) {
  QAction* find = bar().findItem();
  EXPECT_EQ(find->text(), QStringLiteral("検索(&F)"));
  EXPECT_EQ(find->objectName(), QStringLiteral("mnuParts_Find"));
  EXPECT_TRUE(form->mnuParts_Main->actions().contains(find));
  EXPECT_EQ(find->shortcut(), QKeySequence(QKeySequence::Find));
  find->trigger();
  EXPECT_TRUE(bar().isVisible());
  EXPECT_TRUE(field().hasFocus());
}

TEST_F(FindTest, TheFirstMatchIsChosenAndCountedAsTheTextChanges) {
  select(4);
  const struct {
    QString text;
    int selected;  // collection row, -1 for none
    QString count;
  } cases[] = {
      {QStringLiteral("1608"), 0, QStringLiteral("2 / 5")},
      {QStringLiteral("soic"), 1, QStringLiteral("2 / 5")},
      {QStringLiteral("soic-1"), 3, QStringLiteral("1 / 5")},
      {QStringLiteral("xyz"), -1, QStringLiteral("0 / 5")},
      {QStringLiteral("r"), 0, QStringLiteral("2 / 5")},
      {QString(), 0, QString()},
  };
  for (const auto& c : cases) {
    type(c.text);
    EXPECT_EQ(form->partList->selectedRow(), c.selected) << c.text.toStdString();
    // The pane never shows a part the list does not.
    EXPECT_EQ(paneRow(), c.selected) << c.text.toStdString();
    EXPECT_EQ(count().toStdString(), c.count.toStdString()) << c.text.toStdString();
  }
  // The count follows the library while the list is narrowed: a part removed that the search
  // hides, then a part added that it shows.
  type(QStringLiteral("soic"));
  apply(libcore::RemovePart{0});
  EXPECT_EQ(count().toStdString(), "2 / 4");
  apply(libcore::AddPart{u"SOIC-16", kLineData});
  EXPECT_EQ(count().toStdString(), "3 / 5");
  EXPECT_EQ(toolkit::matchCountText(12, 32767), QStringLiteral("12 / 32,767"));
}

TEST_F(FindTest, DownAndEnterMoveIntoTheMatchesAndEscGoesBackWithTheChoice) {
  for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) {
    type(QStringLiteral("soic"));
    QTest::keyClick(&field(), key);
    EXPECT_TRUE(form->partList->hasFocus()) << key;
    EXPECT_EQ(form->partList->selectedRow(), 1) << key;
    // The Enter that moved here does not edit the part: only a second one does.
    EXPECT_TRUE(desktop.verify());
    QTest::keyClick(form->partList, Qt::Key_Right);
    EXPECT_EQ(form->partList->selectedRow(), 3) << key;
    EXPECT_EQ(paneRow(), 3);

    QTest::keyClick(form->partList, Qt::Key_Escape);
    EXPECT_FALSE(bar().isVisible());
    EXPECT_TRUE(form->partList->hasFocus());
    EXPECT_EQ(form->partList->model(), &form->model());
    EXPECT_EQ(form->partList->selectedRow(), 3);
    EXPECT_EQ(paneRow(), 3);
  }
  desktop.expectModal(QStringLiteral("PartDataDialog"), [](QDialog& dialog) { dialog.reject(); });
  type(QStringLiteral("2012"));
  QTest::keyClick(&field(), Qt::Key_Return);
  QTest::keyClick(form->partList, Qt::Key_Return);
  EXPECT_TRUE(desktop.verify());

  // Nothing found: Enter stays in the field.
  type(QStringLiteral("xyz"));
  QTest::keyClick(&field(), Qt::Key_Return);
  EXPECT_TRUE(field().hasFocus());
  EXPECT_EQ(paneRow(), -1);
}

}  // namespace
}  // namespace partshelf_test
