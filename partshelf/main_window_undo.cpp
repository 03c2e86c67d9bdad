// Undo and redo of part changes, at the end of the Parts menu. The document records every change
// it applies; these commands move back and forth along that record, as commands of their own.
#include <QKeySequence>
#include <QMenu>

#include "main_window.h"

namespace partshelf {

void MainWindow::createUndoCommands() {
  mnuParts_Main->addSeparator()->setObjectName(QStringLiteral("mnuParts_Line2"));
  mnuParts_Undo = mnuParts_Main->addAction(QStringLiteral("元に戻す(&U)"));
  mnuParts_Undo->setObjectName(QStringLiteral("mnuParts_Undo"));
  mnuParts_Undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  mnuParts_Redo = mnuParts_Main->addAction(QStringLiteral("やり直し(&R)"));
  mnuParts_Redo->setObjectName(QStringLiteral("mnuParts_Redo"));
  mnuParts_Redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
  connect(mnuParts_Undo, &QAction::triggered, this,
          [this] { applyChange(libcore::Undo{}, QStringLiteral("元に戻せませんでした.")); });
  connect(mnuParts_Redo, &QAction::triggered, this,
          [this] { applyChange(libcore::Redo{}, QStringLiteral("やり直せませんでした.")); });
  updateUndoCommands();
}

void MainWindow::updateUndoCommands() {
  mnuParts_Undo->setEnabled(document_.canUndo());
  mnuParts_Redo->setEnabled(document_.canRedo());
}

}  // namespace partshelf
