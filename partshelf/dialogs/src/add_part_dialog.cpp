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
#include "partshelf/part_data_text.h"
#include "partshelf/part_name_check.h"
#include "partshelf/refusal_text.h"
#include "refused_data.h"

namespace partshelf {

AddPartDialog::AddPartDialog(toolkit::Desktop& desktop, const libcore::Document& document,
                             QWidget* parent)
    : QDialog(parent), desktop_(desktop), document_(document) {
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
  libcore::AddPart part{name.toStdU16String(), partDataOf(*dataEdit)};
  if (const libcore::Refusal refusal = document_.admit(part); refusal.refused()) {
    desktop_.messageBox(
        this, {QStringLiteral("ｴﾗｰ"), QStringLiteral("追加できませんでした."),
               toolkit::MessageIcon::Error, toolkit::MessageButtons::Ok, refusalCause(refusal)});
    if (aboutTheName(refusal)) {
      nameEdit->setFocus();
      nameEdit->selectAll();
    } else {
      showRefusedLine(*dataEdit, refusal);
    }
    return;
  }
  part_ = std::move(part);
  accept();
}

}  // namespace partshelf
