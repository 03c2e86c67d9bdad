#pragma once
// The data edit dialog: the data text of one part, stored back on confirm and drawn into the
// part's preview. Data that a library could not be read back with is refused.
#include <QDialog>

#include "libcore/part_collection.h"
#include "toolkit/desktop.h"

class QPlainTextEdit;
class QPushButton;

namespace partshelf {

class PartDataDialog : public QDialog {
 public:
  // Edits the data of the entry at pos.
  PartDataDialog(toolkit::Desktop& desktop, libcore::PartCollection& parts, int pos,
                 QWidget* parent = nullptr);

  QPlainTextEdit* dataEdit = nullptr;    // Enter starts a new line
  QPushButton* cancelButton = nullptr;   // 中止: Esc does the same
  QPushButton* confirmButton = nullptr;  // 確定; no default button

 private:
  // Accepts with the data stored; an unedited text leaves the data exactly as it was. Data that
  // does not parse is refused with its line and cause, and the dialog stays open.
  void onConfirm();

  toolkit::Desktop& desktop_;
  libcore::PartCollection& parts_;
  int pos_;
  QString shownText_;  // the box's text as it opened, to tell an unedited confirm
};

}  // namespace partshelf
