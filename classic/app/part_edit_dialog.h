#pragma once
// The add and edit dialog of partshelf1: a part's name and data text. Saving appends the part
// to the open library, after removing the old part of that name when the user agrees.
#include <QDialog>
#include <QString>

#include "toolkit/desktop.h"
#include "toolkit/file_system.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class ClassicMainWindow;

class PartEditDialog : public QDialog {
 public:
  PartEditDialog(toolkit::Desktop& desktop, ClassicMainWindow& main);

  // Fills the boxes with the part named by LoadPartName; leaves them empty for a new part.
  void Form_Load();

  // The part to edit, or empty to add one. Set before the dialog is loaded.
  QString LoadPartName;

  QGroupBox* nameFrame = nullptr;
  QLineEdit* nameEdit = nullptr;
  QGroupBox* dataFrame = nullptr;
  QPlainTextEdit* dataEdit = nullptr;
  QPushButton* cancelButton = nullptr;
  QPushButton* saveButton = nullptr;

 private:
  void onSave();
  // The failure message, with why the library could not be changed as its detail.
  void showSaveFailed(const toolkit::FileStatus& why);
  // The data box's text with CR LF between its lines, as the library holds it.
  QString partData() const;

  toolkit::Desktop& desktop_;
  ClassicMainWindow& main_;
};
