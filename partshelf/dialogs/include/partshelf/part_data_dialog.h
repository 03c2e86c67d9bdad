#pragma once
// The data edit dialog: the data text of one part. It changes nothing itself: accepted, it holds
// the data the user confirmed, which the document has admitted for that part; the caller stores
// it. Data the document would refuse keeps the dialog open.
#include <QDialog>

#include "libcore/document.h"
#include "toolkit/desktop.h"

class QPlainTextEdit;
class QPushButton;

namespace partshelf {

class PartDataDialog : public QDialog {
 public:
  // Edits the data of the entry at pos.
  PartDataDialog(toolkit::Desktop& desktop, const libcore::Document& document, int pos,
                 QWidget* parent = nullptr);

  // The new data, once accepted: the part's data exactly as it was when the text was left as
  // it opened.
  const libcore::ReplaceData& change() const { return change_; }

  QPlainTextEdit* dataEdit = nullptr;    // Enter starts a new line
  QPushButton* cancelButton = nullptr;   // 中止: Esc does the same
  QPushButton* confirmButton = nullptr;  // 確定; no default button

 private:
  // Accepts with the data the document admits; data it refuses is shown with its line and cause,
  // and the dialog stays open.
  void onConfirm();

  toolkit::Desktop& desktop_;
  const libcore::Document& document_;
  libcore::ReplaceData change_;
  QString shownText_;  // the box's text as it opened, to tell an unedited confirm
};

}  // namespace partshelf
