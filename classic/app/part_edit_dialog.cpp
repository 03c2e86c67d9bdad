#include "part_edit_dialog.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

#include "classic/add_part.h"
#include "classic/library_file.h"
#include "classic_main_window.h"
#include "library_path.h"
#include "part_refusal.h"
#include "toolkit/app.h"
#include "toolkit/file_status_text.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kLf = QStringLiteral("\n");

}  // namespace

PartEditDialog::PartEditDialog(toolkit::Desktop& desktop, ClassicMainWindow& main)
    : QDialog(&main), desktop_(desktop), main_(main) {
  setObjectName(QStringLiteral("PartEditDialog"));
  setWindowTitle(QStringLiteral("部品の追加と編集"));
  const auto px = [this](int twips) { return toolkit::twipsToPixels(twips, this); };

  // Created in tab order. Layouts place the controls, so that a frame's title never covers its
  // box at any scale; the classic sizes are the starting size.
  nameFrame = new QGroupBox(QStringLiteral("部品名(&N)"), this);
  nameFrame->setObjectName(QStringLiteral("Frame1"));
  nameEdit = new QLineEdit(nameFrame);
  nameEdit->setObjectName(QStringLiteral("txtPartName"));
  (new QVBoxLayout(nameFrame))->addWidget(nameEdit);

  dataFrame = new QGroupBox(QStringLiteral("部品データ(&D)"), this);
  dataFrame->setObjectName(QStringLiteral("Frame2"));
  dataEdit = new QPlainTextEdit(dataFrame);
  dataEdit->setObjectName(QStringLiteral("txtPartData"));
  dataEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  dataEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Enter in the data box starts a new line; Tab moves on to the buttons.
  dataEdit->setTabChangesFocus(true);
  // Its scroll bar alone would ask for more height than the classic size leaves it.
  dataEdit->setMinimumHeight(px(600));
  (new QVBoxLayout(dataFrame))->addWidget(dataEdit);

  cancelButton = new QPushButton(QStringLiteral("中止(&C)"), this);
  cancelButton->setObjectName(QStringLiteral("cmdCancel"));
  cancelButton->setAutoDefault(false);
  saveButton = new QPushButton(QStringLiteral("保存(&S)"), this);
  saveButton->setObjectName(QStringLiteral("cmdSave"));
  saveButton->setDefault(true);
  for (QPushButton* button : {saveButton, cancelButton})
    button->setMinimumSize(px(1215), px(375));

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(saveButton);
  buttons->addWidget(cancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(nameFrame);
  layout->addWidget(dataFrame, 1);
  layout->addLayout(buttons);
  setTabOrder(nameEdit, dataEdit);
  setTabOrder(dataEdit, cancelButton);
  setTabOrder(cancelButton, saveButton);
  resize(px(6135), px(3480));
  // Esc rejects the dialog, as cancelButton does.
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(saveButton, &QPushButton::clicked, this, &PartEditDialog::onSave);
}

void PartEditDialog::Form_Load() {
  if (LoadPartName.isEmpty()) return;
  const classic::PartReadResult part =
      classic::readPart(libraryPath(main_.currentFile), LoadPartName.toStdU16String());
  if (!part.data) return;
  nameEdit->setText(LoadPartName);
  dataEdit->setPlainText(QString::fromStdU16String(*part.data).replace(kCrLf, kLf));
}

QString PartEditDialog::partData() const {
  return dataEdit->toPlainText().replace(kLf, kCrLf);
}

void PartEditDialog::showSaveFailed(const toolkit::FileStatus& why) {
  desktop_.messageBox(this, {QStringLiteral("エラー"), QStringLiteral("登録できませんでした。"),
                             toolkit::MessageIcon::Warning, toolkit::MessageButtons::Ok,
                             QString::fromStdU16String(toolkit::fileStatusText(why))});
}

bool PartEditDialog::refused(const QString& name, const QString& text) {
  const PartRefusal refusal = partRefusal(name, text);
  if (refusal.message.isEmpty()) return false;
  desktop_.messageBox(this, {QStringLiteral("この部品は登録できません"), refusal.message,
                             toolkit::MessageIcon::Warning, toolkit::MessageButtons::Ok});
  // The fault is shown selected, for the user to change.
  if (refusal.inName) {
    nameEdit->setSelection(static_cast<int>(refusal.position), static_cast<int>(refusal.length));
    nameEdit->setFocus(Qt::OtherFocusReason);
  } else {
    QTextCursor cursor = dataEdit->textCursor();
    cursor.setPosition(static_cast<int>(refusal.position));
    cursor.setPosition(static_cast<int>(refusal.position + refusal.length),
                       QTextCursor::KeepAnchor);
    dataEdit->setTextCursor(cursor);
    dataEdit->setFocus(Qt::OtherFocusReason);
  }
  return true;
}

void PartEditDialog::onSave() {
  const QString name = nameEdit->text();
  if (refused(name, dataEdit->toPlainText())) return;
  const std::u16string partName = name.toStdU16String();
  const std::u16string lines = partData().toStdU16String();
  const std::filesystem::path library = libraryPath(main_.currentFile);
  // Whether the name is new is decided by the library file as it is now, not by the list, which
  // shows it as it was when last read: another program may have added the part since.
  const classic::PartAddition added = classic::addNewPart(library, partName, lines);
  toolkit::FileStatus written = added.error;
  if (added.outcome == classic::PartAddition::Outcome::NameTaken) {
    // One question however many blocks carry the name: the overwrite replaces them all, so a
    // later question could only lose the part.
    const toolkit::MessageAnswer answer = desktop_.messageBox(
        this, {QStringLiteral("上書き"),
               QStringLiteral("既に同名の部品が登録されています。上書きしてもよろしいですか？"),
               toolkit::MessageIcon::Warning, toolkit::MessageButtons::OkCancel});
    if (answer != toolkit::MessageAnswer::Ok) return;
    // The overwrite is one rewrite of the library with the new block in place of the old ones:
    // a failure leaves the old part where it was.
    written = classic::replacePart(library, partName, lines);
  }
  if (written != toolkit::FileError::None) return showSaveFailed(written);
  desktop_.messageBox(this, {QStringLiteral("完了"),
                             QStringLiteral("部品(") + name + QStringLiteral(")を登録しました。"),
                             toolkit::MessageIcon::Information, toolkit::MessageButtons::Ok});
  accept();
}
