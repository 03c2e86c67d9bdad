#pragma once
// The merge dialog of partshelf1: the part names of another library with check boxes; the
// marked parts are copied to the end of the open library, except those it already lists.
#include <QDialog>

#include "toolkit/desktop.h"

class QListWidget;
class QPushButton;
class frmMain;

class frmAddParts : public QDialog {
 public:
  frmAddParts(toolkit::Desktop& desktop, frmMain& main);

  // Lists the part names of the source library, none marked.
  void Form_Load();

  QListWidget* lsPartsList = nullptr;
  QPushButton* cmdSelAll = nullptr;
  QPushButton* cmdCancelAll = nullptr;
  QPushButton* cmdCancel = nullptr;
  QPushButton* cmdNext = nullptr;

 private:
  void markAll(bool marked);
  void cmdNext_Click();

  toolkit::Desktop& desktop_;
  frmMain& main_;
};
