// Undo and redo of part changes, at the end of the Parts menu. The history is fed from what the
// commands change: additions (typed or dropped) as the list reports new rows, renames and data
// edits by comparing the part before and after its dialog, removals by the remove command. It is
// forgotten whenever the list is emptied or filled anew.
#include <QKeySequence>
#include <QMenu>

#include "main_window.h"
#include "part_list_model.h"

namespace partshelf {

void MainWindow::createUndoCommands() {
  mnuParts_Main->addSeparator()->setObjectName(QStringLiteral("mnuParts_Line2"));
  mnuParts_Undo = mnuParts_Main->addAction(QStringLiteral("元に戻す(&U)"));
  mnuParts_Undo->setObjectName(QStringLiteral("mnuParts_Undo"));
  mnuParts_Undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  mnuParts_Redo = mnuParts_Main->addAction(QStringLiteral("やり直し(&R)"));
  mnuParts_Redo->setObjectName(QStringLiteral("mnuParts_Redo"));
  mnuParts_Redo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
  connect(mnuParts_Undo, &QAction::triggered, this, [this] {
    history_.undo();
    updateUndoCommands();
  });
  connect(mnuParts_Redo, &QAction::triggered, this, [this] {
    history_.redo();
    updateUndoCommands();
  });

  connect(model_, &QAbstractItemModel::rowsInserted, this,
          [this](const QModelIndex&, int first, int last) {
            if (history_.applying()) return;
            for (int row = first; row <= last; ++row)
              history_.recordAdded(row);
            updateUndoCommands();
          });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] {
    history_.clear();
    updateUndoCommands();
  });
  updateUndoCommands();
}

void MainWindow::updateUndoCommands() {
  mnuParts_Undo->setEnabled(history_.canUndo());
  mnuParts_Redo->setEnabled(history_.canRedo());
}

void MainWindow::recordRename(int row, const std::u16string& oldName) {
  if (row >= parts_.count() || parts_.entry(row).name == oldName) return;
  history_.recordRenamed(row, oldName);
  updateUndoCommands();
}

void MainWindow::recordDataEdit(int row, const std::u16string& oldData) {
  if (row >= parts_.count() || parts_.dataOf(row) == oldData) return;
  history_.recordDataReplaced(row, oldData);
  updateUndoCommands();
}

void MainWindow::recordRemoval(int row, libcore::PartEntry removed) {
  history_.recordRemoved(row, std::move(removed));
  updateUndoCommands();
}

}  // namespace partshelf
