#pragma once
// The data edit dialog: the data text of one part, stored back on confirm. The preview stays as
// it is until the next rebuild.
#include <QDialog>

#include "libcore/part_collection.h"

class QPlainTextEdit;
class QPushButton;

namespace partshelf {

class PartDataDialog : public QDialog {
 public:
  // Edits the data of the entry at pos.
  PartDataDialog(libcore::PartCollection& parts, int pos, QWidget* parent = nullptr);

  QPlainTextEdit* dataEdit = nullptr;    // Enter starts a new line
  QPushButton* cancelButton = nullptr;   // 中止: Esc does the same
  QPushButton* confirmButton = nullptr;  // 確定; no default button

 private:
  void onConfirm();

  libcore::PartCollection& parts_;
  int pos_;
};

}  // namespace partshelf
