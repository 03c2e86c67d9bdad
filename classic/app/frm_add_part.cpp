#include "frm_add_part.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "classic/library_file.h"
#include "frm_main.h"
#include "library_path.h"
#include "toolkit/app.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kLf = QStringLiteral("\n");

// Exact comparison: names differing only in letter case are different parts.
bool isListed(const QListWidget& list, const QString& name) {
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->text() == name) return true;
  return false;
}

}  // namespace

frmAddPart::frmAddPart(toolkit::Desktop& desktop, frmMain& main)
    : QDialog(&main), desktop_(desktop), main_(main) {
  setObjectName(QStringLiteral("frmAddPart"));
  setWindowTitle(QStringLiteral("部品の追加と編集"));
  const auto px = [this](int twips) { return toolkit::twipsToPixels(twips, this); };
  const auto place = [&](QWidget* widget, const char* name, int left, int top, int width,
                         int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(px(left), px(top), px(width), px(height));
  };

  // Created in tab order.
  Frame1 = new QGroupBox(QStringLiteral("部品名(&N)"), this);
  place(Frame1, "Frame1", 120, 120, 5895, 735);
  txtPartName = new QLineEdit(Frame1);
  place(txtPartName, "txtPartName", 120, 240, 5655, 270);

  Frame2 = new QGroupBox(QStringLiteral("部品データ(&D)"), this);
  place(Frame2, "Frame2", 120, 960, 5895, 1935);
  txtPartData = new QPlainTextEdit(Frame2);
  place(txtPartData, "txtPartData", 120, 240, 5655, 1575);
  txtPartData->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  txtPartData->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Enter in the data box starts a new line; Tab moves on to the buttons.
  txtPartData->setTabChangesFocus(true);

  cmdCancel = new QPushButton(QStringLiteral("中止(&C)"), this);
  place(cmdCancel, "cmdCancel", 4800, 3000, 1215, 375);
  cmdCancel->setAutoDefault(false);
  cmdSave = new QPushButton(QStringLiteral("保存(&S)"), this);
  place(cmdSave, "cmdSave", 3480, 3000, 1215, 375);
  cmdSave->setDefault(true);

  setFixedSize(px(6135), px(3480));
  // Esc rejects the dialog, as cmdCancel does.
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(cmdSave, &QPushButton::clicked, this, &frmAddPart::cmdSave_Click);
}

void frmAddPart::Form_Load() {
  if (LoadPartName.isEmpty()) return;
  const classic::PartReadResult part =
      classic::readPart(libraryPath(main_.strCurrentFile), LoadPartName.toStdU16String());
  if (!part.data) return;
  txtPartName->setText(LoadPartName);
  txtPartData->setPlainText(QString::fromStdU16String(*part.data).replace(kCrLf, kLf));
}

QString frmAddPart::partData() const {
  return txtPartData->toPlainText().replace(kLf, kCrLf);
}

void frmAddPart::showSaveFailed() {
  desktop_.messageBox(this, {QStringLiteral("エラー"), QStringLiteral("登録できませんでした。"),
                             toolkit::MessageIcon::Warning, toolkit::MessageButtons::Ok});
}

void frmAddPart::cmdSave_Click() {
  const QString name = txtPartName->text();
  // One question however often the name is listed: its first OK removes every block of the
  // name, so a later question could only lose the removed part.
  if (isListed(*main_.lsList, name)) {
    const toolkit::MessageAnswer answer = desktop_.messageBox(
        this, {QStringLiteral("上書き"),
               QStringLiteral("既に同名の部品が登録されています。上書きしてもよろしいですか？"),
               toolkit::MessageIcon::Warning, toolkit::MessageButtons::OkCancel});
    if (answer != toolkit::MessageAnswer::Ok) return;
    // Appending after a failed removal would leave the old part beside the new one.
    if (!main_.DeletePartList(name)) return showSaveFailed();
  }
  if (classic::appendPart(libraryPath(main_.strCurrentFile), name.toStdU16String(),
                          partData().toStdU16String()) != toolkit::FileError::None) {
    return showSaveFailed();
  }
  desktop_.messageBox(this, {QStringLiteral("完了"),
                             QStringLiteral("部品(") + name + QStringLiteral(")を登録しました。"),
                             toolkit::MessageIcon::Information, toolkit::MessageButtons::Ok});
  accept();
}
