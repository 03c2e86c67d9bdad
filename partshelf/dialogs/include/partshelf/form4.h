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

class Form4 : public QDialog {
 public:
  Form4(toolkit::Desktop& desktop, libcore::PartCollection& parts, QWidget* parent = nullptr);

  QGroupBox* Frame1 = nullptr;
  QLineEdit* Text1 = nullptr;  // the name
  QGroupBox* Frame2 = nullptr;
  QPlainTextEdit* Text2 = nullptr;  // the data; Enter starts a new line
  QLabel* Label1 = nullptr;
  QPushButton* Command1 = nullptr;  // 中止: Esc does the same
  QPushButton* Command2 = nullptr;  // 確定; no default button

 private:
  // Accepts once the part is listed; otherwise stays open with everything as typed.
  void Command2_Click();

  toolkit::Desktop& desktop_;
  libcore::PartCollection& parts_;
};

}  // namespace partshelf
