/*
 * Adds a part to the collection from a name box and a data box. Confirm first requires a name:
 * when it is empty, it warns and reselects the box. Then CheckPartName asks about each character
 * outside the allowed alphabet. Then addOnePart is called with the name and the data converted by
 * partDataOf. Only a successful add accepts; a failed one shows an error and keeps the dialog open
 * with what was typed. Cancel rejects and leaves the collection untouched.
 */
#include "partshelf/form4.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <limits>

#include "confirm_buttons.h"
#include "partshelf/part_data_text.h"
#include "partshelf/part_name_check.h"

namespace partshelf {

Form4::Form4(toolkit::Desktop& desktop, libcore::PartCollection& parts, QWidget* parent)
    : QDialog(parent), desktop_(desktop), parts_(parts) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(QStringLiteral("部品の追加"));

  Frame1 = new QGroupBox(QStringLiteral("部品名(&N)"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Text1 = new QLineEdit(Frame1);
  Text1->setObjectName(QStringLiteral("Text1"));
  // Names have no length limit; a line edit cuts at 32767 characters by default.
  Text1->setMaxLength(std::numeric_limits<int>::max());
  (new QVBoxLayout(Frame1))->addWidget(Text1);

  Frame2 = new QGroupBox(QStringLiteral("部品ﾃﾞｰﾀ(&D)"), this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  Text2 = new QPlainTextEdit(Frame2);
  Text2->setObjectName(QStringLiteral("Text2"));
  Text2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves on to the buttons, as in every other box of the dialog.
  Text2->setTabChangesFocus(true);
  Text2->setMinimumSize(400, 240);
  Label1 = new QLabel(QStringLiteral("※GROUP:とENDGR:は自動で付加されます."), Frame2);
  Label1->setObjectName(QStringLiteral("Label1"));
  auto* dataLayout = new QVBoxLayout(Frame2);
  dataLayout->addWidget(Text2);
  dataLayout->addWidget(Label1);

  // No default button: Enter in a text box starts a new line or does nothing.
  const ConfirmButtons buttons = makeConfirmButtons(this, DefaultButton::None);
  Command2 = buttons.confirm;
  Command1 = buttons.cancel;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame1);
  layout->addWidget(Frame2, 1);
  layout->addLayout(buttons.row);

  setTabOrder(Text1, Text2);
  // Tab runs name, data, cancel, confirm, so from the data box it reaches cancel before confirm.
  setTabOrder(Text2, Command1);
  setTabOrder(Command1, Command2);
  Text1->setFocus();

  connect(Command2, &QPushButton::clicked, this, &Form4::Command2_Click);
}

void Form4::Command2_Click() {
  const QString name = Text1->text();
  if (name.isEmpty()) {
    desktop_.messageBox(this, {QStringLiteral("警告"), QStringLiteral("名称が未入力です."),
                               toolkit::MessageIcon::Warning, toolkit::MessageButtons::Ok});
    Text1->setFocus();
    // Selecting the whole box lets the next keystroke replace it, though for an empty name there
    // is nothing yet to select.
    Text1->selectAll();
    return;
  }
  if (!CheckPartName(desktop_, this, name)) return;
  // A false result carries no cause, so the message only says the part could not be added, and
  // both boxes keep their text for another try.
  if (!parts_.addOnePart(name.toStdU16String(), partDataOf(*Text2))) {
    desktop_.messageBox(this, {QStringLiteral("ｴﾗｰ"), QStringLiteral("追加できませんでした."),
                               toolkit::MessageIcon::Error, toolkit::MessageButtons::Ok});
    return;
  }
  accept();
}

}  // namespace partshelf
