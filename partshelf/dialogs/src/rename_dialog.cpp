#include "partshelf/rename_dialog.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <limits>
#include <utility>

#include "confirm_buttons.h"
#include "data_fault_text.h"
#include "partshelf/part_name_check.h"

namespace partshelf {

RenameDialog::RenameDialog(toolkit::Desktop& desktop, libcore::PartCollection& parts, int pos,
                           std::function<void(bool)> setDebugMode, QWidget* parent)
    : QDialog(parent),
      desktop_(desktop),
      parts_(parts),
      pos_(pos),
      setDebugMode_(std::move(setDebugMode)) {
  setObjectName(QStringLiteral("RenameDialog"));
  setWindowTitle(QStringLiteral("名称の変更"));

  nameEdit = new QLineEdit(this);
  nameEdit->setObjectName(QStringLiteral("Text1"));
  // Names have no length limit; a line edit cuts at 32767 characters by default.
  nameEdit->setMaxLength(std::numeric_limits<int>::max());
  nameEdit->setMinimumWidth(320);
  nameEdit->setText(QString::fromStdU16String(parts_.entry(pos_).name));

  const ConfirmButtons buttons = makeConfirmButtons(this, DefaultButton::Confirm);
  confirmButton = buttons.confirm;
  cancelButton = buttons.cancel;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(nameEdit);
  layout->addLayout(buttons.row);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  setTabOrder(nameEdit, confirmButton);
  setTabOrder(confirmButton, cancelButton);
  nameEdit->setFocus();

  connect(confirmButton, &QPushButton::clicked, this, &RenameDialog::onConfirm);
}

void RenameDialog::onConfirm() {
  const QString name = nameEdit->text();
  if (name == QStringView(kDebugStartCode)) {
    return switchDebugMode(true, QStringLiteral("ﾃﾞﾊﾞｯｸﾞﾓｰﾄﾞを開始します."));
  }
  if (name == QStringView(kDebugEndCode)) {
    return switchDebugMode(false, QStringLiteral("ﾃﾞﾊﾞｯｸﾞﾓｰﾄﾞを終了します."));
  }
  if (name.isEmpty()) return reject();
  if (!CheckPartName(desktop_, this, name)) return;
  std::u16string newName = name.toStdU16String();
  // A library holding two parts of one name cannot be read back past the second.
  if (nameTakenByAnother(newName)) {
    desktop_.messageBox(
        this, {QStringLiteral("ｴﾗｰ"), QStringLiteral("名称を変更できませんでした."),
               toolkit::MessageIcon::Error, toolkit::MessageButtons::Ok, nameInUseText()});
    nameEdit->setFocus();
    nameEdit->selectAll();
    return;
  }
  parts_.rename(pos_, std::move(newName));
  accept();
}

bool RenameDialog::nameTakenByAnother(std::u16string_view name) const {
  for (int pos = 0; pos < parts_.count(); ++pos)
    if (pos != pos_ && parts_.entry(pos).name == name) return true;
  return false;
}

void RenameDialog::switchDebugMode(bool on, const QString& message) {
  desktop_.messageBox(this, {QStringLiteral("ﾃﾞﾊﾞｯｸﾞﾓｰﾄﾞ"),
                             message,
                             toolkit::MessageIcon::Information,
                             toolkit::MessageButtons::Ok,
                             {}});
  if (setDebugMode_) setDebugMode_(on);
}

}  // namespace partshelf
