// 部品ﾃﾞｰﾀの編集 in the Parts menu, which is also the list's right-button menu: the same command
// as a double-click or Enter in the list.
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>

#include "main_window_fixture.h"
#include "partshelf/part_data_dialog.h"
#include "partshelf/part_data_text.h"

namespace partshelf_test {
namespace {

TEST_F(MainWindowTest, EditDataStandsInThePartsMenuAfterTheItemsBeforeIt) {
  const QList<QAction*> items = form->mnuParts_Main->actions();
  ASSERT_GE(items.size(), 6);
  EXPECT_EQ(items[4], form->mnuParts_RemoveSelected);
  EXPECT_EQ(items[5], form->mnuParts_EditData);
  EXPECT_EQ(form->mnuParts_EditData->text(), QStringLiteral("部品ﾃﾞｰﾀの編集(&E)..."));

  openThreeParts();
  select(1);
  desktop.expectModal(QStringLiteral("PartDataDialog"), [](QDialog& dialog) {
    auto& dataDialog = static_cast<partshelf::PartDataDialog&>(dialog);
    EXPECT_EQ(partshelf::partDataOf(*dataDialog.dataEdit), kLineData);
    dataDialog.dataEdit->setPlainText(QStringLiteral("LAND:X=9,Y=9,A=1,B=1"));
    dataDialog.confirmButton->click();
  });
  form->mnuParts_EditData->trigger();
  ASSERT_TRUE(desktop.verify());
  EXPECT_EQ(parts.dataOf(1), u"LAND:X=9,Y=9,A=1,B=1\r\n");

  // Nothing selected: nothing to edit.
  form->partList->clearSelection();
  form->mnuParts_EditData->trigger();
}

}  // namespace
}  // namespace partshelf_test
