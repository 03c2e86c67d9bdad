/*
 * Remembers the file last chosen through the desktop's file dialog and offers it as the starting
 * name next time.
 */
#include "toolkit/common_file_dialog.h"

#include <QFileInfo>

namespace toolkit {

FileDialogResult CommonFileDialog::show(QWidget* owner, FileDialogRequest request) {
  request.fileName = fileName_;
  FileDialogResult result = desktop_.fileDialog(owner, request);
  // A cancelled or failed dialog keeps the earlier name.
  if (result.outcome == FileDialogResult::Outcome::Chosen) fileName_ = result.filePath;
  return result;
}

QString CommonFileDialog::fileTitle() const {
  return QFileInfo(fileName_).fileName();
}

}  // namespace toolkit
