#pragma once
// The add dialog: a new part's name and data, appended to the collection.
#include <QDialog>

#include "libcore/part_collection.h"
#include "toolkit/desktop.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace partshelf {

class AddPartDialog : public QDialog {
 public:
  AddPartDialog(toolkit::Desktop& desktop, libcore::PartCollection& parts,
                QWidget* parent = nullptr);

  QGroupBox* nameFrame = nullptr;
  QLineEdit* nameEdit = nullptr;  // the name
  QGroupBox* dataFrame = nullptr;
  QPlainTextEdit* dataEdit = nullptr;  // the data; Enter starts a new line
  QLabel* autoTagNote = nullptr;
  QPushButton* cancelButton = nullptr;   // 中止: Esc does the same
  QPushButton* confirmButton = nullptr;  // 確定; no default button

 private:
  // Accepts once the part is listed; otherwise stays open with everything as typed.
  void onConfirm();
  // "追加できませんでした." with the cause behind it (empty when there is none to tell).
  void refuse(const QString& cause);

  toolkit::Desktop& desktop_;
  libcore::PartCollection& parts_;
};

}  // namespace partshelf
