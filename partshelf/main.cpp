// partshelf: the parts library manager of the Orvane board-design program.
// Started with a file name, it opens that library.
#include <QFileInfo>
#include <QStringList>

#include "app_icon.h"
#include "desktop_habits.h"
#include "main_window.h"
#include "toolkit/app_settings.h"
#include "toolkit/guarded_application.h"
#include "toolkit/japanese_translation.h"
#include "toolkit/qt_desktop.h"

int main(int argc, char** argv) {
  toolkit::GuardedApplication app(argc, argv);
  toolkit::installJapaneseTranslation(app);
  QApplication::setWindowIcon(partshelf::appIcon());
  toolkit::AppSettings settings(QStringLiteral("partshelf"));
  toolkit::QtDesktop desktop(settings);
  app.setDesktop(desktop);
  partshelf::MainWindow form(desktop);
  partshelf::DesktopHabits habits(form, settings);
  form.show();
  if (const QStringList args = QApplication::arguments(); args.size() > 1)
    form.openLibraryFile(QFileInfo(args.at(1)).absoluteFilePath());
  return QApplication::exec();
}
