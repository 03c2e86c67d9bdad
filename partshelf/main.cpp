// partshelf: the parts library manager of the Orvane board-design program.
// Started with a file name, it opens that library. Unsaved changes a session ended without
// saving are offered back first.
#include <QFileInfo>
#include <QStringList>

#include "app_icon.h"
#include "desktop_habits.h"
#include "main_window.h"
#include "recovery_copy.h"
#include "toolkit/app_settings.h"
#include "toolkit/guarded_application.h"
#include "toolkit/japanese_translation.h"
#include "toolkit/qt_desktop.h"
#include "toolkit/termination_signals.h"

int main(int argc, char** argv) {
  toolkit::GuardedApplication app(argc, argv);
  toolkit::installJapaneseTranslation(app);
  QApplication::setWindowIcon(partshelf::appIcon());
  toolkit::AppSettings settings(QStringLiteral("partshelf"));
  toolkit::QtDesktop desktop(settings);
  app.setDesktop(desktop);
  partshelf::MainWindow form(desktop);
  partshelf::DesktopHabits habits(form, settings);
  partshelf::RecoveryCopy recovery(form, partshelf::RecoveryCopy::defaultFolder());
  // Ended from outside (the session ends, a kill), the program first puts its unsaved changes
  // safe, then ends without asking anything; the copy is offered at the next start.
  toolkit::TerminationSignals termination;
  QObject::connect(&termination, &toolkit::TerminationSignals::received, [&recovery](int number) {
    recovery.writeNow();
    QApplication::exit(128 + number);
  });
  form.show();
  recovery.offerLeftCopies();
  if (const QStringList args = QApplication::arguments(); args.size() > 1)
    form.openLibraryFile(QFileInfo(args.at(1)).absoluteFilePath());
  return QApplication::exec();
}
