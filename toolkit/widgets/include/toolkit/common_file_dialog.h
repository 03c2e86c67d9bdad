#pragma once
// A file dialog that remembers the last chosen file and offers it again, shared by the commands
// of one window.
#include "toolkit/desktop.h"

namespace toolkit {

class CommonFileDialog {
 public:
  explicit CommonFileDialog(Desktop& desktop) : desktop_(desktop) {}

  // Shows the dialog offering fileName() as the initial name; remembers a chosen file.
  FileDialogResult show(QWidget* owner, FileDialogRequest request);

  const QString& fileName() const { return fileName_; }
  void setFileName(const QString& fileName) { fileName_ = fileName; }
  // The remembered file's name without its folder.
  QString fileTitle() const;

 private:
  Desktop& desktop_;
  QString fileName_;
};

}  // namespace toolkit
