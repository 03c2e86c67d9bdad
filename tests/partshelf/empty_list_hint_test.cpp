// The empty list tells how to open a library or add a part, and only while the library is empty.
#include <QLabel>
#include <QLineEdit>

#include "main_window_fixture.h"
#include "part_search.h"
#include "toolkit/search_bar.h"

namespace partshelf_test {
namespace {

TEST_F(MainWindowTest, TheEmptyListSaysHowToFillItUntilItHoldsAPart) {
  form->show();
  QWidget* viewport = form->partList->viewport();
  const auto* hint = viewport->findChild<QLabel*>(QStringLiteral("emptyListHint"));
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->isVisible());
  EXPECT_TRUE(hint->text().contains(QStringLiteral("開く")));
  EXPECT_TRUE(hint->text().contains(QStringLiteral("追加")));
  EXPECT_EQ(hint->geometry().center(), viewport->rect().center());
  // Clicks and drops on it reach the list.
  EXPECT_EQ(viewport->childAt(viewport->rect().center()), nullptr);

  openThreeParts();
  EXPECT_FALSE(hint->isVisible());
  // A search that finds nothing is no empty library.
  form->search->bar().open();
  form->search->bar().field()->setText(QStringLiteral("xyz"));
  EXPECT_FALSE(hint->isVisible());
  form->search->bar().close();

  form->mnuFile_New->trigger();
  EXPECT_TRUE(hint->isVisible());
  form->resize(form->size() + QSize(120, 80));
  EXPECT_EQ(hint->geometry().center(), viewport->rect().center());
}

}  // namespace
}  // namespace partshelf_test
