#pragma once
// The data edit dialog: the data text of one part, stored back on confirm. The preview stays as
// it is until the next rebuild.
#include <QDialog>

#include "libcore/part_collection.h"

class QPlainTextEdit;
class QPushButton;

namespace partshelf {

class Form2 : public QDialog {
 public:
  // Edits the data of the entry at pos.
  Form2(libcore::PartCollection& parts, int pos, QWidget* parent = nullptr);

  QPlainTextEdit* Text1 = nullptr;  // Enter starts a new line
  QPushButton* Command1 = nullptr;  // 中止: Esc does the same
  QPushButton* Command2 = nullptr;  // 確定; no default button

 private:
  void Command2_Click();

  libcore::PartCollection& parts_;
  int pos_;
};

}  // namespace partshelf
