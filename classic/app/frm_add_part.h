#pragma once
// The add and edit dialog of partshelf1: a part's name and data text. Saving appends the part
// to the open library, after removing the old part of that name when the user agrees.
#include <QDialog>
#include <QString>

#include "toolkit/desktop.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class frmMain;

class frmAddPart : public QDialog {
 public:
  frmAddPart(toolkit::Desktop& desktop, frmMain& main);

  // Fills the boxes with the part named by LoadPartName; leaves them empty for a new part.
  void Form_Load();

  // The part to edit, or empty to add one. Set before the dialog is loaded.
  QString LoadPartName;

  QGroupBox* Frame1 = nullptr;
  QLineEdit* txtPartName = nullptr;
  QGroupBox* Frame2 = nullptr;
  QPlainTextEdit* txtPartData = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdSave = nullptr;

 private:
  void cmdSave_Click();
  void showSaveFailed();
  // The data box's text with CR LF between its lines, as the library holds it.
  QString partData() const;

  toolkit::Desktop& desktop_;
  frmMain& main_;
};
