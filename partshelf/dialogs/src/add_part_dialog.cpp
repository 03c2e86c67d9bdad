#include "partshelf/add_part_dialog.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <limits>
#include <utility>

#include "confirm_buttons.h"
#include "data_fault_text.h"
#include "partshelf/part_data_text.h"
#include "partshelf/part_name_check.h"

namespace partshelf {

AddPartDialog::AddPartDialog(toolkit::Desktop& desktop, libcore::PartCollection& parts,
                             QWidget* parent)
    : QDialog(parent), desktop_(desktop), parts_(parts) {
  setObjectName(QStringLiteral("AddPartDialog"));
  setWindowTitle(QStringLiteral("部品の追加"));

  nameFrame = new QGroupBox(QStringLiteral("部品名(&N)"), this);
  nameFrame->setObjectName(QStringLiteral("Frame1"));
  nameEdit = new QLineEdit(nameFrame);
  nameEdit->setObjectName(QStringLiteral("Text1"));
  // Names have no length limit; a line edit cuts at 32767 characters by default.
  nameEdit->setMaxLength(std::numeric_limits<int>::max());
  (new QVBoxLayout(nameFrame))->addWidget(nameEdit);

  // Its own letter: "D" is the confirm button's.
  dataFrame = new QGroupBox(QStringLiteral("部品ﾃﾞｰﾀ(&T)"), this);
  dataFrame->setObjectName(QStringLiteral("Frame2"));
  dataEdit = new QPlainTextEdit(dataFrame);
  dataEdit->setObjectName(QStringLiteral("Text2"));
  dataEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves on to the buttons, as in every other box of the dialog.
  dataEdit->setTabChangesFocus(true);
  dataEdit->setMinimumSize(400, 240);
  autoTagNote = new QLabel(QStringLiteral("※GROUP:とENDGR:は自動で付加されます."), dataFrame);
  autoTagNote->setObjectName(QStringLiteral("Label1"));
  auto* dataLayout = new QVBoxLayout(dataFrame);
  dataLayout->addWidget(dataEdit);
  dataLayout->addWidget(autoTagNote);

  // No default button: Enter in a text box starts a new line or does nothing.
  const ConfirmButtons buttons = makeConfirmButtons(this, DefaultButton::None);
  confirmButton = buttons.confirm;
  cancelButton = buttons.cancel;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(nameFrame);
  layout->addWidget(dataFrame, 1);
  layout->addLayout(buttons.row);

  // Tab goes down the dialog and along the buttons as they stand.
  setTabOrder(nameEdit, dataEdit);
  setTabOrder(dataEdit, confirmButton);
  setTabOrder(confirmButton, cancelButton);
  nameEdit->setFocus();

  connect(confirmButton, &QPushButton::clicked, this, &AddPartDialog::onConfirm);
}

void AddPartDialog::onConfirm() {
  const QString name = nameEdit->text();
  if (name.isEmpty()) {
    desktop_.messageBox(this, {QStringLiteral("警告"),
                               QStringLiteral("名称が未入力です."),
                               toolkit::MessageIcon::Warning,
                               toolkit::MessageButtons::Ok,
                               {}});
    nameEdit->setFocus();
    nameEdit->selectAll();
    return;
  }
  if (!CheckPartName(desktop_, this, name)) return;
  std::u16string typed = partDataOf(*dataEdit);
  // Data is checked before the collection takes the part: a refused part would keep its slot.
  if (const preview::DrawFailure fault = readBackFailure(typed);
      fault.error != libcore::RenderError::None) {
    return refuse(describeDrawFailure(fault));
  }
  switch (parts_.addPart(name.toStdU16String(), std::move(typed), parts_.getZoomRatio())) {
    case libcore::RenderError::None:
      return accept();
    case libcore::RenderError::DuplicateImageKey:
      return refuse(nameInUseText());
    default:
      return refuse({});
  }
}

void AddPartDialog::refuse(const QString& cause) {
  desktop_.messageBox(this, {QStringLiteral("ｴﾗｰ"), QStringLiteral("追加できませんでした."),
                             toolkit::MessageIcon::Error, toolkit::MessageButtons::Ok, cause});
}

}  // namespace partshelf
