#pragma once
// The merge dialog of partshelf1: the part names of another library with check boxes; the
// marked parts are copied to the end of the open library, except those it already holds.
#include <QDialog>

#include "toolkit/desktop.h"

class QListWidget;
class QPushButton;
class ClassicMainWindow;

class MergeDialog : public QDialog {
 public:
  MergeDialog(toolkit::Desktop& desktop, ClassicMainWindow& main);

  // Lists the part names of the source library, none marked.
  void Form_Load();

  QListWidget* partList = nullptr;
  QPushButton* markAllButton = nullptr;
  QPushButton* unmarkAllButton = nullptr;
  QPushButton* cancelButton = nullptr;
  QPushButton* nextButton = nullptr;

 private:
  void markAll(bool marked);
  void onNext();

  toolkit::Desktop& desktop_;
  ClassicMainWindow& main_;
};
