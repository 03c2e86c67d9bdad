/*
 * Renames the part at pos in the collection in place. The box starts with the current name.
 * Confirm checks in order: either debug code shows a message and calls setDebugMode while the
 * dialog stays open; an empty name rejects; if the user cancels a character question, nothing
 * happens; otherwise rename is called and the dialog accepts.
 */
#include "partshelf/form3.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

#include "confirm_buttons.h"
#include "partshelf/part_name_check.h"

namespace partshelf {

Form3::Form3(toolkit::Desktop& desktop, libcore::PartCollection& parts, int pos,
             std::function<void(bool)> setDebugMode, QWidget* parent)
    : QDialog(parent),
      desktop_(desktop),
      parts_(parts),
      pos_(pos),
      setDebugMode_(std::move(setDebugMode)) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(QStringLiteral("名称の変更"));

  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  // Names have no length limit; a line edit cuts at 32767 characters by default.
  Text1->setMaxLength(std::numeric_limits<int>::max());
  Text1->setMinimumWidth(320);
  Text1->setText(QString::fromStdU16String(parts_.entry(pos_).name));

  // Confirm is the default button, so Enter in the one-line box confirms.
  const ConfirmButtons buttons = makeConfirmButtons(this, DefaultButton::Confirm);
  Command2 = buttons.confirm;
  Command1 = buttons.cancel;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text1);
  layout->addLayout(buttons.row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  setTabOrder(Text1, Command2);
  setTabOrder(Command2, Command1);
  Text1->setFocus();

  connect(Command2, &QPushButton::clicked, this, &Form3::Command2_Click);
}

void Form3::Command2_Click() {
  const QString name = Text1->text();
  // The codes are matched before every other check, so typing one never renames the part.
  if (name == QStringView(kDebugStartCode)) {
    return switchDebugMode(true, QStringLiteral("ﾃﾞﾊﾞｯｸﾞﾓｰﾄﾞを開始します."));
  }
  if (name == QStringView(kDebugEndCode)) {
    return switchDebugMode(false, QStringLiteral("ﾃﾞﾊﾞｯｸﾞﾓｰﾄﾞを終了します."));
  }
  // An empty name acts as cancel, not as an error, and the dialog closes as rejected.
  if (name.isEmpty()) return reject();
  if (!CheckPartName(desktop_, this, name)) return;
  parts_.rename(pos_, name.toStdU16String());
  accept();
}

// setDebugMode_ may be empty, and the message shows either way. The dialog stays open, with the
// code still in the box.
void Form3::switchDebugMode(bool on, const QString& message) {
  desktop_.messageBox(this, {QStringLiteral("ﾃﾞﾊﾞｯｸﾞﾓｰﾄﾞ"), message,
                             toolkit::MessageIcon::Information, toolkit::MessageButtons::Ok});
  if (setDebugMode_) setDebugMode_(on);
}

}  // namespace partshelf
