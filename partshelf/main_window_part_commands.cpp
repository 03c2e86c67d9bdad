// The commands of the main window that act on parts: the preview ratio, removing the selected
// part, a part dropped on the list, and the two commands that lead away from the library (help,
// taking parts over from another instance).
#include <QMetaObject>

#include "main_window.h"
#include "part_list_model.h"
#include "part_list_view.h"
#include "part_search.h"
#include "partshelf/refusal_text.h"
#include "toolkit/app.h"
#include "toolkit/help_viewer.h"

namespace partshelf {

using toolkit::MessageAnswer;
using toolkit::MessageButtons;
using toolkit::MessageIcon;

void MainWindow::mnuVisible_Zoom_Ratio_Click(int index) {
  for (QAction* item : mnuVisible_Zoom_Ratio)
    item->setChecked(false);
  mnuVisible_Zoom_Ratio[index]->setChecked(true);
  RebuildPreviews();
}

void MainWindow::RebuildPreviews() {
  previews_.setRatio(GetZoomRatio());
  previews_.drawAll();
  model_->refreshPictures();
}

void MainWindow::mnuParts_RemoveSelected_Click() {
  const int row = actionableRow();
  if (row < 0) return;
  const QString name = QString::fromStdU16String(document_.entry(row).name);
  if (message(QStringLiteral("警告"),
              QStringLiteral("本当に\"%1\"を削除してもよろしいですか？").arg(name),
              MessageIcon::Warning, MessageButtons::OkCancel) != MessageAnswer::Ok) {
    return;
  }
  applyChange(libcore::RemovePart{row}, QStringLiteral("削除できませんでした."));
}

void MainWindow::addDroppedPart(const libcore::TransferredPart& part) {
  const libcore::Refusal refusal = document_.apply(libcore::AddPart{part.name, part.data});
  if (!refusal.refused()) {
    search->showPart(document_.count() - 1);
    return;
  }
  // Said once the drop is over: the window the part came from waits until then.
  const QString detail =
      QStringLiteral("「%1」: ").arg(QString::fromStdU16String(part.name)) + refusalCause(refusal);
  QMetaObject::invokeMethod(
      this,
      [this, detail] {
        desktop_.messageBox(this, {QStringLiteral("ｴﾗｰ"), QStringLiteral("追加できませんでした."),
                                   MessageIcon::Error, MessageButtons::Ok, detail});
      },
      Qt::QueuedConnection);
}

void MainWindow::mnuParts_Import_Click() {
  message(
      QStringLiteral("ﾋﾝﾄ"),
      QStringLiteral("取り込みはOrvaneﾗｲﾌﾞﾗﾘﾏﾈｰｼﾞｬを複数起動してﾄﾞﾗｯｸﾞ＆ﾄﾞﾛｯﾌﾟによって行います."),
      MessageIcon::Information);
  // An instance that cannot be started is no reason to bother the user a second time.
  desktop_.startProgram(toolkit::appPath() + QStringLiteral("\\") + toolkit::appExeName());
}

void MainWindow::mnuHelp_HowToUse_Click() {
  // The editor reports a missing help file itself.
  if (desktop_.startProgram(QStringLiteral("notepad.exe ") + toolkit::appPath() +
                            QStringLiteral("\\使い方.txt"))) {
    return;
  }
  // A desktop without a program for text files: our own reader.
  toolkit::showHelpFile(desktop_, this, toolkit::appPath() + QStringLiteral("/使い方.txt"),
                        QStringLiteral("使い方"), toolkit::TextStyle::Halfwidth);
}

}  // namespace partshelf
