#include "partshelf/part_data_dialog.h"

#include <QBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "confirm_buttons.h"
#include "partshelf/part_data_text.h"

namespace partshelf {

PartDataDialog::PartDataDialog(libcore::PartCollection& parts, int pos, QWidget* parent)
    : QDialog(parent), parts_(parts), pos_(pos) {
  setObjectName(QStringLiteral("PartDataDialog"));
  setWindowTitle(QStringLiteral("ﾊﾟｰﾂﾃﾞｰﾀ編集 - ") +
                 QString::fromStdU16String(parts_.entry(pos_).name));

  dataEdit = new QPlainTextEdit(this);
  dataEdit->setObjectName(QStringLiteral("Text1"));
  dataEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves on to the buttons.
  dataEdit->setTabChangesFocus(true);
  dataEdit->setMinimumSize(440, 280);
  showPartData(*dataEdit, parts_.dataOf(pos_));

  // No default button: Enter in a text box starts a new line or does nothing.
  const ConfirmButtons buttons = makeConfirmButtons(this, DefaultButton::None);
  confirmButton = buttons.confirm;
  cancelButton = buttons.cancel;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(dataEdit, 1);
  layout->addLayout(buttons.row);

  setTabOrder(dataEdit, cancelButton);
  setTabOrder(cancelButton, confirmButton);
  dataEdit->setFocus();

  connect(confirmButton, &QPushButton::clicked, this, &PartDataDialog::onConfirm);
}

void PartDataDialog::onConfirm() {
  parts_.replaceData(pos_, partDataOf(*dataEdit));
  accept();
}

}  // namespace partshelf
