// partshelf1: the classic parts library manager.
#include <QApplication>

#include "frm_main.h"
#include "toolkit/qt_desktop.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  toolkit::QtDesktop desktop;
  frmMain main(desktop);
  main.show();
  return app.exec();
}
