// The commands of the main window that act on parts: the preview ratio, removing the selected
// part, and the two commands that lead away from the library (help, taking parts over from
// another instance).
#include <utility>

#include "main_window.h"
#include "part_list_view.h"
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
  parts_.setZoomRatio(GetZoomRatio());
  parts_.rebuildPreviews();
}

void MainWindow::mnuParts_RemoveSelected_Click() {
  const int row = actionableRow();
  if (row < 0) return;
  const QString name = QString::fromStdU16String(parts_.entry(row).name);
  if (message(QStringLiteral("警告"),
              QStringLiteral("本当に\"%1\"を削除してもよろしいですか？").arg(name),
              MessageIcon::Warning, MessageButtons::OkCancel) != MessageAnswer::Ok) {
    return;
  }
  libcore::PartEntry removed = parts_.entry(row);
  parts_.remove(row);
  recordRemoval(row, std::move(removed));
  RebuildPreviews();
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
