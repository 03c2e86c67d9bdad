// partshelf1: the classic parts library manager.
#include "classic_main_window.h"
#include "toolkit/guarded_application.h"
#include "toolkit/qt_desktop.h"

int main(int argc, char** argv) {
  toolkit::GuardedApplication app(argc, argv);
  toolkit::QtDesktop desktop;
  app.setDesktop(desktop);
  ClassicMainWindow main(desktop);
  main.show();
  return app.exec();
}
