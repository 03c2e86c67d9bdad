#pragma once
// The application object of both programs: an event whose handling runs out of memory ends
// with a message instead of aborting the program, and the program goes on.
#include <QApplication>

#include "toolkit/desktop.h"

namespace toolkit {

class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  // Where the out-of-memory message goes; until set, the event is only dropped.
  void setDesktop(Desktop& desktop) { desktop_ = &desktop; }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  Desktop* desktop_ = nullptr;
};

}  // namespace toolkit
