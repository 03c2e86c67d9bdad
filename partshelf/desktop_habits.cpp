#include "desktop_habits.h"

#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include "main_window.h"
#include "toolkit/app_settings.h"
#include "toolkit/recent_files_menu.h"
#include "toolkit/shortcut_keys.h"

namespace partshelf {

DesktopHabits::DesktopHabits(MainWindow& window, toolkit::AppSettings& settings)
    : QObject(&window), window_(window), settings_(settings) {
  using toolkit::bindShortcut;
  bindShortcut(window, window.mnuFile_New, QKeySequence(Qt::CTRL | Qt::Key_N));
  bindShortcut(window, window.mnuFile_Open, QKeySequence(Qt::CTRL | Qt::Key_O));
  bindShortcut(window, window.mnuFile_Save, QKeySequence(Qt::CTRL | Qt::Key_S));
  bindShortcut(window, window.mnuFile_SaveAs, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  bindShortcut(window, window.mnuFile_AppExit, QKeySequence(Qt::CTRL | Qt::Key_Q));
  bindShortcut(window, window.mnuParts_RenameSelected, QKeySequence(Qt::Key_F2));

  recentFiles_ = new toolkit::RecentFilesMenu(*window.mnuFile_Main, settings,
                                              [this](const QString& path) { openRecent(path); });
  connect(&window, &MainWindow::libraryFileUsed, this,
          [this](const QString& path) { settings_.addRecentFile(path); });

  const QByteArray geometry = settings.windowGeometry();
  if (!geometry.isEmpty()) window.restoreGeometry(geometry);
  // Closing the window hides it; its size and place are kept then.
  window.installEventFilter(this);
}

void DesktopHabits::openRecent(const QString& path) {
  // The open said which file is gone and why; the library open before stays.
  if (window_.openLibraryFile(path) != MainWindow::OpenOutcome::Missing) return;
  if (window_.desktop().messageBox(
          &window_, {QStringLiteral("削除しますか？"),
                     QStringLiteral("最近使ったﾌｧｲﾙの一覧から\"%1\"を削除しますか？").arg(path),
                     toolkit::MessageIcon::Question, toolkit::MessageButtons::YesNo}) ==
      toolkit::MessageAnswer::Yes) {
    settings_.removeRecentFile(path);
  }
}

bool DesktopHabits::eventFilter(QObject* watched, QEvent* event) {
  // Through the watched widget: a window deleted while shown hides itself after its own part of
  // it has gone.
  if (watched == &window_ && event->type() == QEvent::Hide)
    settings_.setWindowGeometry(static_cast<QWidget*>(watched)->saveGeometry());
  return QObject::eventFilter(watched, event);
}

}  // namespace partshelf
