#pragma once
// The main window of partshelf. It owns the document around the part collection (the current
// file and the modified flag live in the collection), shows the parts in the icon list and runs
// every command of its menus and of the list. Each message box, file dialog, modal form and
// program start goes through the desktop seam.
#include <QMainWindow>
#include <array>
#include <cstdint>

#include "libcore/edit_history.h"
#include "libcore/part_collection.h"
#include "toolkit/common_file_dialog.h"
#include "toolkit/desktop.h"

class QAction;
class QDockWidget;
class QMenu;

namespace partshelf {

class PartListModel;
class PartListView;
class PartSearch;
class PictureBox;
class PreviewPane;

class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  // Starts with a new untitled library.
  MainWindow(toolkit::Desktop& desktop, libcore::PartCollection& parts, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Opens a library named outside the File menu (command line, recent files): asks whether
  // unsaved changes may go, then reads it as the open command reads a chosen file.
  void openLibraryFile(const QString& path);
  // Asks whether unsaved changes may go; true when the caller may replace the library.
  bool QuerySaveChanges();
  // Writes the library, asking for a name when it has none, saveAs is set or it is a board file.
  // True when the file was written.
  bool SaveLibrary(bool saveAs);
  // The preview ratio the ratio menu's check marks show: 1 to 10, 0 when none is checked.
  std::int16_t GetZoomRatio() const;
  // Redraws every preview at the current ratio.
  void RebuildPreviews();
  // Debug views: the entries with the pictures they point to, and the image store's keys.
  void ViewCurrentList();
  void ViewCurrentList2();
  // Shows or hides the TEST menu.
  void setDebugMode(bool on);

  PartListModel& model() { return *model_; }

  // Menus, in their order on the menu bar.
  QMenu* mnuFile_Main;
  QAction* mnuFile_New;
  QAction* mnuFile_Open;
  QAction* mnuFile_Save;
  QAction* mnuFile_SaveAs;
  QAction* mnuFile_Property;
  QAction* mnuFile_AppExit;
  QMenu* mnuVisible_Main;
  QMenu* mnuVisible_Zoom;
  std::array<QAction*, 10> mnuVisible_Zoom_Ratio;
  // Tiles show each part whole instead of the fixed-scale sketch; remembered between runs.
  QAction* mnuVisible_WholePart;
  // Shows or hides the preview pane; the state is remembered between runs.
  QAction* mnuVisible_PreviewPane;
  QMenu* mnuParts_Main;
  QAction* mnuParts_Add;
  QAction* mnuParts_Import;
  QAction* mnuParts_RenameSelected;
  // Edits the selected part's data, as a double-click or Enter in the list does.
  QAction* mnuParts_EditData;
  QAction* mnuParts_RemoveSelected;
  // Undo and redo of part changes (Ctrl+Z, Ctrl+Y), after the items above.
  QAction* mnuParts_Undo;
  QAction* mnuParts_Redo;
  QMenu* mnuHelp_Main;
  QAction* mnuHelp_HowToUse;
  QAction* mnuHelp_AppVersion;
  QMenu* mnuTEST;
  QAction* mnuTEST_dbg1;
  QAction* mnuTEST_dbg2;
  QAction* mnuTEST_dbg3;

  PartListView* partList;
  // The drawing buffer, at (8, 8) of the client area above the list.
  PictureBox* drawingBox;
  // The selected part at its real size, in a dock beside the list.
  QDockWidget* previewDock;
  PreviewPane* previewPane;
  // The search bar over the list and the filter behind it.
  PartSearch* search;

 signals:
  // A library file was read or written under this path.
  void libraryFileUsed(const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createMenus();
  void createWholePartView();
  void createClientArea();
  void createPreviewPane();
  void createUndoCommands();
  void updateUndoCommands();
  // Record in the history what a command changed, when it changed anything.
  void recordRename(int row, const std::u16string& oldName);
  void recordDataEdit(int row, const std::u16string& oldData);
  void recordRemoval(int row, libcore::PartEntry removed);

  void mnuFile_Main_AboutToShow();
  void mnuFile_New_Click();
  void mnuFile_Open_Click();
  void readLibrary(const QString& path);
  void mnuFile_Property_Click();
  void mnuVisible_Zoom_Ratio_Click(int index);
  void mnuParts_Add_Click();
  void mnuParts_Import_Click();
  void mnuParts_RenameSelected_Click();
  void mnuParts_RemoveSelected_Click();
  // Double-click, or Enter released, in the list: edits the selected part's data.
  void partList_DblClick();
  void mnuHelp_HowToUse_Click();
  void mnuHelp_AppVersion_Click();
  void mnuTEST_dbg3_Click();

  // The row of the selected entry when it is one a command may act on: some part selected, and
  // its name not empty. -1 otherwise.
  int actionableRow() const;
  void showTitle(const QString& filePart);
  toolkit::MessageAnswer message(const QString& title, const QString& text,
                                 toolkit::MessageIcon icon,
                                 toolkit::MessageButtons buttons = toolkit::MessageButtons::Ok);

  toolkit::Desktop& desktop_;
  libcore::PartCollection& parts_;
  // Shared by open and save, so each offers the name last chosen in either.
  toolkit::CommonFileDialog fileDialog_;
  PartListModel* model_;
  libcore::EditHistory history_;
  QWidget* clientArea_;
};

}  // namespace partshelf
