#pragma once
// What makes partshelf1's window behave like other desktop programs, around its menus: keys for
// the file commands, the recently used libraries at the end of the File menu, the window's size
// and place kept between runs, and the search bar over the name list.
#include <QObject>

namespace toolkit {
class AppSettings;
class RecentFilesMenu;
}  // namespace toolkit

class ClassicMainWindow;

class ClassicDesktopHabits final : public QObject {
 public:
  ClassicDesktopHabits(ClassicMainWindow& window, toolkit::AppSettings& settings);

  toolkit::RecentFilesMenu& recentFiles() { return *recentFiles_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ClassicMainWindow& window_;
  toolkit::AppSettings& settings_;
  toolkit::RecentFilesMenu* recentFiles_;
};
