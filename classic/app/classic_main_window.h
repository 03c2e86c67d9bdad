#pragma once
// The main window of partshelf1: the part names of the open library in a sorted list, and the
// File, Library and Help menus. Every command works on the library file at once and then
// rebuilds the list from the file; nothing is ever unsaved.
#include <QMainWindow>
#include <QString>
#include <cstdint>
#include <functional>

#include "classic/library_file.h"
#include "toolkit/common_file_dialog.h"
#include "toolkit/desktop.h"

class QAction;
class QListWidget;
class QMenu;
class NameSearch;

class ClassicMainWindow : public QMainWindow {
 public:
  // The error numbers of the open dialog (ShowOpenDialog).
  static constexpr std::int32_t kCancelError = 32755;
  static constexpr std::int32_t kDialogFailure = -32768;

  explicit ClassicMainWindow(toolkit::Desktop& desktop, QWidget* parent = nullptr);

  // Shows the open dialog. When a file is chosen: sets strFileName to its full path and
  // strFileTitle to its name without folder, returns 0. Otherwise the strings stay as they are
  // and the result is kCancelError or kDialogFailure.
  std::int32_t ShowOpenDialog(QString& strFileName, QString& strFileTitle);
  // Removes every block of the part from the open library, its header matched as the list shows
  // it. The library is unchanged when the part is not found or the rewrite fails.
  classic::PartRemoval DeletePartList(const QString& strPartName);
  // Rebuilds nameList from the open library, keeping the selected name and the scroll position;
  // a library that cannot be read lists nothing.
  void RefreshPartList();
  // Opens the library at this full path as the open command opens a chosen file (command line,
  // recent files). Like the open dialog it takes only an existing file, and no board file (which
  // it refuses with a message); false otherwise, and nothing changes.
  bool openLibraryFile(const QString& path);

  // Told the full path of each library opened or created.
  std::function<void(const QString&)> libraryOpened;

  QString currentFile;
  QString otherLibraryFile;
  QListWidget* nameList = nullptr;
  // The search bar over the name list.
  NameSearch* search = nullptr;

  QMenu* mnuFile_Main = nullptr;
  QAction* mnuFile_NewLibrary = nullptr;
  QAction* mnuFile_OpenLibrary = nullptr;
  QAction* mnuFile_Line1 = nullptr;
  QAction* mnuFile_LibraryPropaty = nullptr;
  QAction* mnuFile_Line2 = nullptr;
  QAction* mnuFile_Quit = nullptr;
  QMenu* mnuLib_Main = nullptr;
  QAction* mnuLib_AddCpnt = nullptr;
  QAction* mnuLib_EditCpnt = nullptr;
  QAction* mnuLib_Line1 = nullptr;
  QAction* mnuLib_RemoveCpnt = nullptr;
  QAction* mnuLib_Line2 = nullptr;
  QAction* mnuLib_MergeLib = nullptr;
  QAction* mnuSeparator_1 = nullptr;
  QMenu* mnuHelp_Main = nullptr;
  QAction* mnuHelp_Manual = nullptr;
  QAction* mnuHelp_Line1 = nullptr;
  QAction* mnuHelp_Version = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createMenus();
  QAction* addItem(QMenu* menu, const char* name, const QString& caption,
                   void (ClassicMainWindow::*handler)());
  QAction* addLine(QMenu* menu, const char* name);
  // Moves to the state "library open" with the given file title in the window title.
  void showLibraryOpen(const QString& fileTitle);
  // After a library was chosen: the title and menus, its names, a notice of copies a crashed
  // save left beside it.
  void showOpenedLibrary(const QString& fileTitle);
  // A board file is refused with a message saying why (`why`); true when it was.
  bool refusedAsBoard(const QString& fileName, const QString& why);
  QString selectedName() const;
  void showPartDialog(const QString& partName);

  void mnuFile_NewLibrary_Click();
  void mnuFile_OpenLibrary_Click();
  void mnuFile_LibraryPropaty_Click();
  void mnuFile_Quit_Click();
  void mnuLib_AddCpnt_Click();
  void mnuLib_EditCpnt_Click();
  void mnuLib_RemoveCpnt_Click();
  void mnuLib_MergeLib_Click();
  void mnuHelp_Manual_Click();
  void mnuHelp_Version_Click();
  void nameList_MouseUp(Qt::MouseButton button, const QPoint& globalPos);

  toolkit::Desktop& desktop_;
  toolkit::CommonFileDialog fileDialog_;
};
