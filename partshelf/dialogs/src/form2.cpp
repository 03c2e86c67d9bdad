#include "partshelf/form2.h"

#include <QBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>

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

  Command2 = new QPushButton(QStringLiteral("確定(&D)"), this);
  Command2->setObjectName(QStringLiteral("Command2"));
  Command1 = new QPushButton(QStringLiteral("中止(&A)"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  // No default button: a dialog would otherwise make the first button one.
  Command2->setAutoDefault(false);
  Command1->setAutoDefault(false);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command2);
  buttons->addWidget(Command1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text1, 1);
  layout->addLayout(buttons);

  setTabOrder(Text1, Command1);
  setTabOrder(Command1, Command2);
  Text1->setFocus();

  connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
  connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
}

void Form2::Command2_Click() {
  parts_.replaceData(pos_, partDataOf(*Text1));
  accept();
}

}  // namespace partshelf
