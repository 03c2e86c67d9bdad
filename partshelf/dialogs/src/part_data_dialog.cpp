/*
 * Edits one part's data without changing the document. It loads the data at pos into change_,
 * shows it, and on confirm asks the document to admit a ReplaceData built from the box. Once
 * accepted, change_ holds admitted data for the caller to apply. A refusal shows its cause, puts
 * the cursor on the refused line, and keeps the dialog open.
 */
#include "partshelf/part_data_dialog.h"

#include <QBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <utility>

#include "confirm_buttons.h"
#include "partshelf/part_data_text.h"
#include "partshelf/refusal_text.h"
#include "refused_data.h"
#include "toolkit/app.h"

namespace partshelf {

PartDataDialog::PartDataDialog(toolkit::Desktop& desktop, const libcore::Document& document,
                               int pos, QWidget* parent)
    : QDialog(parent),
      desktop_(desktop),
      document_(document),
      change_{pos, std::u16string(document.dataOf(pos))} {
  setObjectName(QStringLiteral("PartDataDialog"));
  toolkit::setLiteralWindowTitle(*this, QStringLiteral("ﾊﾟｰﾂﾃﾞｰﾀ編集 - ") +
                                            QString::fromStdU16String(document_.entry(pos).name));

  dataEdit = new QPlainTextEdit(this);
  dataEdit->setObjectName(QStringLiteral("Text1"));
  dataEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves on to the buttons.
  dataEdit->setTabChangesFocus(true);
  dataEdit->setMinimumSize(440, 280);
  showPartData(*dataEdit, change_.data);
  // Kept raw, the same form partDataOf reads, so onConfirm compares like with like.
  shownText_ = dataEdit->document()->toRawText();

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
  // Text as it was shown accepts at once, without admit. change_ keeps the original data instead
  // of partDataOf's version, which would, for example, add a CR LF to data not ending in one.
  if (dataEdit->document()->toRawText() == shownText_) return accept();
  libcore::ReplaceData change{change_.pos, partDataOf(*dataEdit)};
  // Nothing is stored on refusal: change_ keeps its last admitted value.
  if (const libcore::Refusal refusal = document_.admit(change); refusal.refused()) {
    desktop_.messageBox(
        this, {QStringLiteral("ｴﾗｰ"), QStringLiteral("確定できませんでした."),
               toolkit::MessageIcon::Error, toolkit::MessageButtons::Ok, refusalCause(refusal)});
    showRefusedLine(*dataEdit, refusal);
    return;
  }
  change_ = std::move(change);
  accept();
}

}  // namespace partshelf
