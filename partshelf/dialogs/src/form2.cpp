/*
 * Edits the data of the part at pos directly in the collection. The box opens with that part's
 * data as showPartData renders it. Confirm writes partDataOf of the box back with replaceData and
 * accepts, with no check of the data. Cancel rejects and leaves the collection as it was. pos must
 * name an existing entry, because both the title and the box read it in the constructor.
 */
#include "partshelf/form2.h"

#include <QBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include "confirm_buttons.h"
#include "partshelf/part_data_text.h"

namespace partshelf {

Form2::Form2(libcore::PartCollection& parts, int pos, QWidget* parent)
    : QDialog(parent), parts_(parts), pos_(pos) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(QStringLiteral("ﾊﾟｰﾂﾃﾞｰﾀ編集 - ") +
                 QString::fromStdU16String(parts_.entry(pos_).name));

  Text1 = new QPlainTextEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves on to the buttons.
  Text1->setTabChangesFocus(true);
  Text1->setMinimumSize(440, 280);
  showPartData(*Text1, parts_.dataOf(pos_));

  // No default button: Enter in a text box starts a new line or does nothing.
  const ConfirmButtons buttons = makeConfirmButtons(this, DefaultButton::None);
  Command2 = buttons.confirm;
  Command1 = buttons.cancel;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text1, 1);
  layout->addLayout(buttons.row);

  // Tab goes from the box to cancel and then to confirm, the reverse of the buttons' order on
  // screen.
  setTabOrder(Text1, Command1);
  setTabOrder(Command1, Command2);
  Text1->setFocus();

  connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
}

void Form2::Command2_Click() {
  // partDataOf ends any non-empty data with CR LF, so a confirm with nothing edited can still
  // change data that lacked one.
  parts_.replaceData(pos_, partDataOf(*Text1));
  accept();
}

}  // namespace partshelf
