#pragma once
// The add and edit dialog of partshelf1: a part's name and data text. Saving appends the part
// to the open library; when the library already holds a part of that name, the user is asked
// whether to overwrite it. A part the library could not hold as typed is refused, with why.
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
  // Tells the user why the part cannot be written, if it cannot, and selects the fault.
  bool refused(const QString& name, const QString& text);
  // The failure message, with why the library could not be changed as its detail.
  void showSaveFailed(const toolkit::FileStatus& why);
  // The data box's text with CR LF between its lines, as the library holds it.
  QString partData() const;

  toolkit::Desktop& desktop_;
  ClassicMainWindow& main_;
};
