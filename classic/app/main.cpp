// partshelf1: the classic parts library manager. Started with a file name, it opens that
// library.
#include <QFileInfo>

#include "classic_desktop_habits.h"
#include "classic_main_window.h"
#include "start_file.h"
#include "toolkit/app_settings.h"
#include "toolkit/guarded_application.h"
#include "toolkit/japanese_translation.h"
#include "toolkit/qt_desktop.h"

int main(int argc, char** argv) {
  toolkit::GuardedApplication app(argc, argv);
  toolkit::installJapaneseTranslation(app);
  toolkit::AppSettings settings(QStringLiteral("partshelf1"));
  toolkit::QtDesktop desktop(settings);
  app.setDesktop(desktop);
  ClassicMainWindow main(desktop);
  // Kept alive until exec returns, like the window and settings it is given.
  ClassicDesktopHabits habits(main, settings);
  main.show();
  // Only the first argument is used, made absolute against the current directory; the window is
  // already shown when the file opens.
  if (const QStringList args = QApplication::arguments(); args.size() > 1)
    openStartFile(main, desktop, QFileInfo(args.at(1)).absoluteFilePath());
  return app.exec();
}
