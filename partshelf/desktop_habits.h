#pragma once
// What makes the main window behave like other desktop programs, around its menus: keys for the
// file commands and rename, the recently used libraries at the end of the File menu (an entry
// whose file is gone may be taken out), and the window's size and place kept between runs.
#include <QObject>

namespace toolkit {
class AppSettings;
class RecentFilesMenu;
}  // namespace toolkit

namespace partshelf {

class MainWindow;

class DesktopHabits final : public QObject {
 public:
  // Gives the window its keys and recent files, and its size and place from the last run.
  DesktopHabits(MainWindow& window, toolkit::AppSettings& settings);

  toolkit::RecentFilesMenu& recentFiles() { return *recentFiles_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Opens a recent file; when it is gone, offers to take it out of the list.
  void openRecent(const QString& path);

  MainWindow& window_;
  toolkit::AppSettings& settings_;
  toolkit::RecentFilesMenu* recentFiles_;
};

}  // namespace partshelf
