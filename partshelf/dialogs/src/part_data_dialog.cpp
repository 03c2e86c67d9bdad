#include "partshelf/part_data_dialog.h"

#include <QBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <utility>

#include "confirm_buttons.h"
#include "data_fault_text.h"
#include "partshelf/part_data_text.h"
#include "toolkit/app.h"

namespace partshelf {

PartDataDialog::PartDataDialog(toolkit::Desktop& desktop, libcore::PartCollection& parts, int pos,
                               QWidget* parent)
    : QDialog(parent), desktop_(desktop), parts_(parts), pos_(pos) {
  setObjectName(QStringLiteral("PartDataDialog"));
  toolkit::setLiteralWindowTitle(*this, QStringLiteral("ﾊﾟｰﾂﾃﾞｰﾀ編集 - ") +
                                            QString::fromStdU16String(parts_.entry(pos_).name));

  dataEdit = new QPlainTextEdit(this);
  dataEdit->setObjectName(QStringLiteral("Text1"));
  dataEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves on to the buttons.
  dataEdit->setTabChangesFocus(true);
  dataEdit->setMinimumSize(440, 280);
  showPartData(*dataEdit, parts_.dataOf(pos_));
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
  if (dataEdit->document()->toRawText() == shownText_) return accept();
  std::u16string typed = partDataOf(*dataEdit);
  if (const preview::DrawFailure fault = readBackFailure(typed);
      fault.error != libcore::RenderError::None) {
    desktop_.messageBox(this, {QStringLiteral("ｴﾗｰ"), QStringLiteral("確定できませんでした."),
                               toolkit::MessageIcon::Error, toolkit::MessageButtons::Ok,
                               describeDrawFailure(fault)});
    // Each CR LF of the data is a line break of the box, so data line n is its block n - 1.
    if (fault.line > 0) {
      const QTextBlock block =
          dataEdit->document()->findBlockByNumber(static_cast<int>(fault.line) - 1);
      if (block.isValid()) dataEdit->setTextCursor(QTextCursor(block));
    }
    dataEdit->setFocus();
    return;
  }
  parts_.replaceData(pos_, std::move(typed));
  accept();
}

}  // namespace partshelf
