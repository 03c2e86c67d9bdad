/*
 * Shows the selected part's name for editing and, on confirm, hands back a rename the document has
 * already admitted, without applying it. Two codes typed as the name switch debug mode through the
 * setDebugMode_ callback and leave the dialog open. An empty name closes it like Cancel. A name
 * the document refuses keeps the dialog open with the text selected. The caller reads change_ only
 * after accept().
 */
#include "partshelf/rename_dialog.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <limits>
#include <utility>

#include "confirm_buttons.h"
#include "partshelf/part_name_check.h"
#include "partshelf/refusal_text.h"

namespace partshelf {

RenameDialog::RenameDialog(toolkit::Desktop& desktop, const libcore::Document& document, int pos,
                           std::function<void(bool)> setDebugMode, QWidget* parent)
    : QDialog(parent),
      desktop_(desktop),
      document_(document),
      change_{pos, document.entry(pos).name},
      setDebugMode_(std::move(setDebugMode)) {
  setObjectName(QStringLiteral("RenameDialog"));
  setWindowTitle(QStringLiteral("名称の変更"));

  nameEdit = new QLineEdit(this);
  nameEdit->setObjectName(QStringLiteral("Text1"));
  // Names have no length limit; a line edit cuts at 32767 characters by default.
  nameEdit->setMaxLength(std::numeric_limits<int>::max());
  nameEdit->setMinimumWidth(320);
  nameEdit->setText(QString::fromStdU16String(change_.name));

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
  // The debug codes are matched before the empty and name checks, so neither code is ever checked
  // or admitted as a part name.
  if (name == QStringView(kDebugStartCode)) {
    return switchDebugMode(true, QStringLiteral("ﾃﾞﾊﾞｯｸﾞﾓｰﾄﾞを開始します."));
  }
  if (name == QStringView(kDebugEndCode)) {
    return switchDebugMode(false, QStringLiteral("ﾃﾞﾊﾞｯｸﾞﾓｰﾄﾞを終了します."));
  }
  // An emptied box rejects the dialog, so the caller applies nothing, as with Cancel.
  if (name.isEmpty()) return reject();
  // When CheckPartName returns false, the dialog stays open and nothing is stored.
  if (!CheckPartName(desktop_, this, name)) return;
  libcore::RenamePart change{change_.pos, name.toStdU16String()};
  // admit only asks whether the change would be taken; the document is not changed here.
  if (const libcore::Refusal refusal = document_.admit(change); refusal.refused()) {
    desktop_.messageBox(
        this, {QStringLiteral("ｴﾗｰ"), QStringLiteral("名称を変更できませんでした."),
               toolkit::MessageIcon::Error, toolkit::MessageButtons::Ok, refusalCause(refusal)});
    // Refocusing and selecting all lets the user type a new name straight over the refused one.
    nameEdit->setFocus();
    nameEdit->selectAll();
    return;
  }
  // change_ is replaced only on success, just before accept(), so a rejected dialog still holds
  // the original name.
  change_ = std::move(change);
  accept();
}

// Neither accepts nor rejects the dialog; a null callback only shows the message.
void RenameDialog::switchDebugMode(bool on, const QString& message) {
  desktop_.messageBox(this, {QStringLiteral("ﾃﾞﾊﾞｯｸﾞﾓｰﾄﾞ"),
                             message,
                             toolkit::MessageIcon::Information,
                             toolkit::MessageButtons::Ok,
                             {}});
  if (setDebugMode_) setDebugMode_(on);
}

}  // namespace partshelf
