#include "classic_desktop_habits.h"

#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include "classic_main_window.h"
#include "toolkit/app_settings.h"
#include "toolkit/recent_files_menu.h"
#include "toolkit/shortcut_keys.h"

ClassicDesktopHabits::ClassicDesktopHabits(ClassicMainWindow& window,
                                           toolkit::AppSettings& settings)
    : QObject(&window), window_(window), settings_(settings) {
  using toolkit::bindShortcut;
  bindShortcut(window, window.mnuFile_NewLibrary, QKeySequence(Qt::CTRL | Qt::Key_N));
  bindShortcut(window, window.mnuFile_OpenLibrary, QKeySequence(Qt::CTRL | Qt::Key_O));
  bindShortcut(window, window.mnuFile_Quit, QKeySequence(Qt::CTRL | Qt::Key_Q));

  recentFiles_ =
      new toolkit::RecentFilesMenu(*window.mnuFile_Main, settings,
                                   [this](const QString& path) { window_.openLibraryFile(path); });
  window.libraryOpened = [this](const QString& path) { settings_.addRecentFile(path); };

  const QByteArray geometry = settings.windowGeometry();
  if (!geometry.isEmpty()) window.restoreGeometry(geometry);
  // Closing the window hides it; its size and place are kept then.
  window.installEventFilter(this);
}

bool ClassicDesktopHabits::eventFilter(QObject* watched, QEvent* event) {
  // Through the watched widget: a window deleted while shown hides itself after its own part of
  // it has gone.
  if (watched == &window_ && event->type() == QEvent::Hide)
    settings_.setWindowGeometry(static_cast<QWidget*>(watched)->saveGeometry());
  return QObject::eventFilter(watched, event);
}
