/*
 * Makes the two part-dialog buttons as children of the dialog, plus a row layout that the caller
 * must add to its own layout. Cancel is wired to reject here, and the caller connects confirm.
 */
#include "confirm_buttons.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace partshelf {

ConfirmButtons makeConfirmButtons(QDialog* dialog, DefaultButton defaultButton) {
  auto* confirm = new QPushButton(QStringLiteral("確定(&D)"), dialog);
  confirm->setObjectName(QStringLiteral("Command2"));
  auto* cancel = new QPushButton(QStringLiteral("中止(&A)"), dialog);
  cancel->setObjectName(QStringLiteral("Command1"));
  if (defaultButton == DefaultButton::Confirm) {
    confirm->setDefault(true);
  } else {
    // With auto-default off, neither button becomes the default when it takes focus.
    confirm->setAutoDefault(false);
    cancel->setAutoDefault(false);
  }
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);

  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(confirm);
  row->addWidget(cancel);
  return {confirm, cancel, row};
}

}  // namespace partshelf
