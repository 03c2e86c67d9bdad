#pragma once
// The add dialog: a new part's name and data. It changes nothing itself: accepted, it holds what
// the user typed, which the document has admitted as a new part; the caller adds it.
#include <QDialog>

#include "libcore/document.h"
#include "toolkit/desktop.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace partshelf {

class AddPartDialog : public QDialog {
 public:
  AddPartDialog(toolkit::Desktop& desktop, const libcore::Document& document,
                QWidget* parent = nullptr);

  // The part typed, once accepted.
  const libcore::AddPart& part() const { return part_; }

  QGroupBox* nameFrame = nullptr;
  QLineEdit* nameEdit = nullptr;  // the name
  QGroupBox* dataFrame = nullptr;
  QPlainTextEdit* dataEdit = nullptr;  // the data; Enter starts a new line
  QLabel* autoTagNote = nullptr;
  QPushButton* cancelButton = nullptr;   // 中止: Esc does the same
  QPushButton* confirmButton = nullptr;  // 確定; no default button

 private:
  // Accepts once the document would take the part; otherwise stays open with everything as typed.
  void onConfirm();

  toolkit::Desktop& desktop_;
  const libcore::Document& document_;
  libcore::AddPart part_;
};

}  // namespace partshelf
