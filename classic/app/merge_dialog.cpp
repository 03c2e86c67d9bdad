/*
 * Shows the part names of main_.otherLibraryFile with check boxes, sorted by fillNameList, and
 * copies the marked ones into main_.currentFile. markAll sets every box at once. onNext collects
 * the marked names in list order and passes them with both paths to classic::mergeParts. A
 * callback asks the user about each name the target already holds. The dialog is accepted after
 * any merge outcome, with an error message only for Failed.
 */
#include "merge_dialog.h"

#include <QListWidget>
#include <QPushButton>
#include <string>
#include <vector>

#include "classic/library_file.h"
#include "classic/merge_parts.h"
#include "classic_main_window.h"
#include "library_path.h"
#include "name_list.h"
#include "toolkit/app.h"

namespace {

// Only fully Checked entries count, taken in the list's sorted order.
std::vector<std::u16string> markedNames(const QListWidget& list) {
  std::vector<std::u16string> names;
  for (int i = 0; i < list.count(); ++i) {
    const QListWidgetItem* item = list.item(i);
    if (item->checkState() == Qt::Checked) names.push_back(item->text().toStdU16String());
  }
  return names;
}

}  // namespace

MergeDialog::MergeDialog(toolkit::Desktop& desktop, ClassicMainWindow& main)
    : QDialog(&main), desktop_(desktop), main_(main) {
  setObjectName(QStringLiteral("MergeDialog"));
  setWindowTitle(QStringLiteral("別ライブラリからの取り込み"));
  const auto px = [this](int twips) { return toolkit::twipsToPixels(twips, this); };
  const auto place = [&](QWidget* widget, const char* name, int left, int top, int width,
                         int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(px(left), px(top), px(width), px(height));
  };

  // Created in tab order.
  partList = new QListWidget(this);
  // Object names keep the form's control names, which differ from the member names.
  place(partList, "lsPartsList", 120, 120, 5535, 3000);
  partList->setUniformItemSizes(true);
  markAllButton = new QPushButton(QStringLiteral("全て選択(&A)"), this);
  place(markAllButton, "cmdSelAll", 120, 3240, 1215, 375);
  unmarkAllButton = new QPushButton(QStringLiteral("全て解除(&U)"), this);
  place(unmarkAllButton, "cmdCancelAll", 1440, 3240, 1215, 375);
  cancelButton = new QPushButton(QStringLiteral("中止(&C)"), this);
  place(cancelButton, "cmdCancel", 4440, 3240, 1215, 375);
  nextButton = new QPushButton(QStringLiteral("取り込み(&I)"), this);
  place(nextButton, "cmdNext", 3120, 3240, 1215, 375);
  // Without this, whichever of these buttons had focus would take Enter instead of nextButton.
  for (QPushButton* button : {markAllButton, unmarkAllButton, cancelButton})
    button->setAutoDefault(false);
  nextButton->setDefault(true);

  setFixedSize(px(5805), px(3720));
  connect(markAllButton, &QPushButton::clicked, this, [this] { markAll(true); });
  connect(unmarkAllButton, &QPushButton::clicked, this, [this] { markAll(false); });
  // Esc rejects the dialog, as cancelButton does.
  connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
  connect(nextButton, &QPushButton::clicked, this, &MergeDialog::onNext);
}

void MergeDialog::Form_Load() {
  // Cleared first because fillNameList appends; every box starts unmarked.
  partList->clear();
  fillNameList(*partList, classic::listPartNames(libraryPath(main_.otherLibraryFile)).names,
               NameListMarks::CheckBoxes);
}

void MergeDialog::markAll(bool marked) {
  for (int i = 0; i < partList->count(); ++i)
    partList->item(i)->setCheckState(marked ? Qt::Checked : Qt::Unchecked);
}

void MergeDialog::onNext() {
  // The names already in the library are read from its file, not from the main list: another
  // program may have added a part since the list was read.
  const classic::MergeOutcome outcome = classic::mergeParts(
      libraryPath(main_.currentFile), libraryPath(main_.otherLibraryFile), markedNames(*partList),
      [this](std::u16string_view name) {
        // The view's data and length are passed explicitly because a string view need not end in a
        // null.
        const toolkit::MessageAnswer answer = desktop_.messageBox(
            this,
            {QStringLiteral("この部品は登録できません"),
             QStringLiteral(
                 "既に同名の部品が登録されています。既存の登録を削除してから再度行ってください。"
                 "\r\n※キャンセルをクリックすると処理を中断します。\r\n\r\n既に存在する部品：") +
                 QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size())),
             toolkit::MessageIcon::Warning, toolkit::MessageButtons::OkCancel});
        return answer == toolkit::MessageAnswer::Ok;  // OK skips the part, Cancel stops
      });
  // Any outcome but Failed closes the dialog without a message.
  if (outcome == classic::MergeOutcome::Failed) {
    desktop_.messageBox(
        this,
        {QStringLiteral("エラー"),
         QStringLiteral(
             "処理を続行できません。\r\n\r\n確認事項：同じファイルを取り込もうとしていませんか？"),
         toolkit::MessageIcon::Error, toolkit::MessageButtons::Ok});
  }
  // Reached after every outcome, including after the error message.
  accept();
}
