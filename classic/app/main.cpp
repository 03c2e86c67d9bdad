// partshelf1: the classic parts library manager.
#include <QApplication>

#include "classic_main_window.h"
#include "toolkit/qt_desktop.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  toolkit::QtDesktop desktop;
  ClassicMainWindow main(desktop);
  main.show();
  return app.exec();
}
