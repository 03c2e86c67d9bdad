// The commands of the main window that open a part dialog: add, rename, edit the data of the
// selected part, and the about box. A dialog returns what the user typed, which the document has
// admitted; the window applies it as a command.
#include "main_window.h"
#include "part_list_view.h"
#include "part_search.h"
#include "partshelf/about_dialog.h"
#include "partshelf/add_part_dialog.h"
#include "partshelf/part_data_dialog.h"
#include "partshelf/rename_dialog.h"

namespace partshelf {

void MainWindow::mnuParts_Add_Click() {
  AddPartDialog form(desktop_, document_, this);
  if (desktop_.showModal(form) != QDialog::Accepted) return;
  if (applyChange(form.part(), QStringLiteral("追加できませんでした."))) {
    search->showPart(document_.count() - 1);
  }
}

void MainWindow::mnuParts_RenameSelected_Click() {
  if (document_.count() == 0) return;
  const int row = actionableRow();
  if (row < 0) {
    message(QStringLiteral("選択されていません"),
            QStringLiteral("名称を変更するﾊﾟｰﾂを選択してください."),
            toolkit::MessageIcon::Information);
    return;
  }
  RenameDialog form(
      desktop_, document_, row, [this](bool on) { setDebugMode(on); }, this);
  if (desktop_.showModal(form) != QDialog::Accepted) return;
  if (applyChange(form.change(), QStringLiteral("名称を変更できませんでした."))) {
    search->showPart(row);
  }
}

void MainWindow::partList_DblClick() {
  const int row = actionableRow();
  if (row < 0) return;
  PartDataDialog form(desktop_, document_, row, this);
  if (desktop_.showModal(form) != QDialog::Accepted) return;
  applyChange(form.change(), QStringLiteral("確定できませんでした."));
}

void MainWindow::mnuHelp_AppVersion_Click() {
  AboutDialog form(desktop_, this);
  desktop_.showModal(form);
}

}  // namespace partshelf
