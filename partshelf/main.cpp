// partshelf: the parts library manager of the Orvane board-design program.
#include "app_icon.h"
#include "libcore/part_collection.h"
#include "main_window.h"
#include "preview/part_preview.h"
#include "toolkit/guarded_application.h"
#include "toolkit/qt_desktop.h"

int main(int argc, char** argv) {
  toolkit::GuardedApplication app(argc, argv);
  QApplication::setWindowIcon(partshelf::appIcon());
  toolkit::QtDesktop desktop;
  app.setDesktop(desktop);
  libcore::PartCollection parts(preview::drawPartPreview);
  partshelf::MainWindow form(desktop, parts);
  form.show();
  return QApplication::exec();
}
