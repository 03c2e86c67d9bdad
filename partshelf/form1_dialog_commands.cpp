// The commands of the main window that open a part dialog: add, rename, edit the data of the
// selected part, and the about box. Each dialog applies its change to the collection itself.
#include "form1.h"
#include "part_list_view.h"
#include "partshelf/form2.h"
#include "partshelf/form3.h"
#include "partshelf/form4.h"
#include "partshelf/form5.h"

namespace partshelf {

void Form1::mnuParts_Add_Click() {
  Form4 form(desktop_, parts_, this);
  desktop_.showModal(form);
}

void Form1::mnuParts_RenameSelected_Click() {
  if (parts_.count() == 0) return;
  const int row = actionableRow();
  if (row < 0) {
    message(QStringLiteral("選択されていません"),
            QStringLiteral("名称を変更するﾊﾟｰﾂを選択してください."),
            toolkit::MessageIcon::Information);
    return;
  }
  Form3 form(
      desktop_, parts_, row, [this](bool on) { setDebugMode(on); }, this);
  desktop_.showModal(form);
}

void Form1::ListView1_DblClick() {
  const int row = actionableRow();
  if (row < 0) return;
  Form2 form(parts_, row, this);
  desktop_.showModal(form);
}

void Form1::mnuHelp_AppVersion_Click() {
  Form5 form(desktop_, this);
  desktop_.showModal(form);
}

}  // namespace partshelf
