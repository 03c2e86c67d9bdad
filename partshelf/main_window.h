#pragma once
// The main window of partshelf. It owns the document and the preview cache beside it, shows the
// parts in the icon list and runs every command of its menus and of the list: each change of the
// parts is a command the document applies, the dialogs only collect what the user typed. Each
// message box, file dialog, modal form and program start goes through the desktop seam.
#include <QMainWindow>
#include <array>
#include <cstdint>
#include <memory>

#include "libcore/document.h"
#include "libcore/part_transfer.h"
#include "libcore/preview_cache.h"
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
  explicit MainWindow(toolkit::Desktop& desktop, QWidget* parent = nullptr);
  ~MainWindow() override;

  libcore::Document& document() { return document_; }
  libcore::PreviewCache& previews() { return previews_; }
  toolkit::Desktop& desktop() { return desktop_; }

  // How an open went.
  enum class OpenOutcome {
    Opened,   // the document is the file's now (read whole, stopped part way, or a board)
    Kept,     // the open was cancelled or refused: the library open before is as it was
    Missing,  // the same, because there is no file at the path
  };
  // Opens a library named outside the File menu (command line, recent files): asks whether
  // unsaved changes may go, then reads it as the open command reads a chosen file.
  OpenOutcome openLibraryFile(const QString& path);
  // Brings back unsaved changes kept in a recovery copy: the library at copyPath, tied to the file
  // they were made to ("" for an untitled library) as it was known then, and so differing from
  // it. False when the copy cannot be read.
  bool restoreCopy(const QString& copyPath, const QString& file, libcore::DocumentSource source);
  // Asks whether unsaved changes may go; true when the caller may replace the library.
  bool QuerySaveChanges();
  // Writes the library, asking for a name when it has none, saveAs is set or it is a board file.
  // True when the file was written.
  bool SaveLibrary(bool saveAs);
  // The preview ratio the ratio menu's check marks show: 1 to 10, 0 when none is checked.
  std::int16_t GetZoomRatio() const;
  // Redraws every preview at the current ratio. A view setting: the document stays as it is.
  void RebuildPreviews();
  // Applies a change to the document; a refusal is shown as refusedText with its cause.
  bool applyChange(libcore::Command command, const QString& refusedText);
  // Debug views: the parts with the keys of their previews, and the preview cache's keys.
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
  // The window closed as the user asked, after the question about unsaved changes.
  void closedByUser();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createMenus();
  void createWholePartView();
  // How the tiles are drawn as 全体表示 says: the reader draws a library's previews with it too.
  libcore::PreviewDrawer tileDrawer() const;
  void createClientArea();
  void createPreviewPane();
  void createUndoCommands();
  void updateUndoCommands();
  // The title, the save item and the undo items, after the document changed.
  void showDocumentState();
  // A part dropped on the list, added as the add dialog adds one.
  void addDroppedPart(const libcore::TransferredPart& part);

  void mnuFile_Main_AboutToShow();
  void mnuFile_New_Click();
  void mnuFile_Open_Click();
  // Reads the file into a document of its own, which replaces the open one unless the file was
  // refused.
  OpenOutcome readLibrary(const QString& path);
  // The document and its previews are replaced by ones read in their stead.
  void replaceDocument(libcore::Document&& read, libcore::PreviewCache&& previews);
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
  toolkit::MessageAnswer message(const QString& title, const QString& text,
                                 toolkit::MessageIcon icon,
                                 toolkit::MessageButtons buttons = toolkit::MessageButtons::Ok);

  toolkit::Desktop& desktop_;
  libcore::Document document_;
  libcore::PreviewCache previews_;
  // Tells the window when the document's state changes.
  std::unique_ptr<libcore::DocumentObserver> stateObserver_;
  // Shared by open and save, so each offers the name last chosen in either.
  toolkit::CommonFileDialog fileDialog_;
  PartListModel* model_;
  QWidget* clientArea_;
};

}  // namespace partshelf
