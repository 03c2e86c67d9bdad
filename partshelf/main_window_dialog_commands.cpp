// The commands of the main window that open a part dialog: add, rename, edit the data of the
// selected part, and the about box. Each dialog applies its change to the collection itself.
#include "main_window.h"
#include "part_list_view.h"
#include "part_search.h"
#include "partshelf/about_dialog.h"
#include "partshelf/add_part_dialog.h"
#include "partshelf/part_data_dialog.h"
#include "partshelf/rename_dialog.h"

namespace partshelf {

void MainWindow::mnuParts_Add_Click() {
  AddPartDialog form(desktop_, parts_, this);
  const int before = parts_.count();
  desktop_.showModal(form);
  if (parts_.count() > before) search->showPart(parts_.count() - 1);
}

void MainWindow::mnuParts_RenameSelected_Click() {
  if (parts_.count() == 0) return;
  const int row = actionableRow();
  if (row < 0) {
    message(QStringLiteral("選択されていません"),
            QStringLiteral("名称を変更するﾊﾟｰﾂを選択してください."),
            toolkit::MessageIcon::Information);
    return;
  }
  RenameDialog form(
      desktop_, parts_, row, [this](bool on) { setDebugMode(on); }, this);
  const std::u16string oldName = parts_.entry(row).name;
  desktop_.showModal(form);
  recordRename(row, oldName);
  search->showPart(row);
}

void MainWindow::partList_DblClick() {
  const int row = actionableRow();
  if (row < 0) return;
  PartDataDialog form(desktop_, parts_, row, this);
  const std::u16string oldData(parts_.dataOf(row));
  desktop_.showModal(form);
  recordDataEdit(row, oldData);
}

void MainWindow::mnuHelp_AppVersion_Click() {
  AboutDialog form(desktop_, this);
  desktop_.showModal(form);
}

}  // namespace partshelf
