/*
 * Builds the main window, whose list shows the part names of the library at currentFile and whose
 * menus call the handlers connected in addItem. Until a library is created or opened, the
 * properties item and the whole Library menu stay disabled; showLibraryOpen enables them. Each
 * command that changes parts writes to the file, through a modal dialog or a library call, and
 * then calls RefreshPartList to rebuild the list from the file. Every successful open or create
 * also calls the libraryOpened callback. An event filter on the list's viewport keeps right clicks
 * from moving the selection and opens the Library menu as a popup.
 */
#include "classic_main_window.h"

#include <QAction>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>

#include "app_icon.h"
#include "classic/library_file.h"
#include "library_path.h"
#include "merge_dialog.h"
#include "name_list.h"
#include "name_search.h"
#include "part_edit_dialog.h"
#include "toolkit/app.h"
#include "toolkit/board_file.h"
#include "toolkit/file_status_text.h"
#include "toolkit/help_viewer.h"

namespace {

// Title, major, minor and revision, used in the window title and the version box.
const toolkit::AppInfo kApp{QStringLiteral("Orvane ライブラリマネージャ"), 1, 0, 0};
// A description and a pattern separated by '|', as handed to the file dialog.
const QString kLibraryFilter = QStringLiteral("Orvaneライブラリファイル(*.lib)|*.lib");
const QString kLibraryExt = QStringLiteral("lib");
const QString kNewLine = QStringLiteral("\r\n");
// Every command writes into the open library at once, so a board file is never opened as one.
const QString kBoardNotOpened = QStringLiteral(
    "PCBファイルはライブラリとして開けません。\r\n"
    "部品を取り込むときは、ライブラリを開いてから「別のライブラリを取り込む」を使ってください。");

}  // namespace

ClassicMainWindow::ClassicMainWindow(toolkit::Desktop& desktop, QWidget* parent)
    : QMainWindow(parent), desktop_(desktop), fileDialog_(desktop) {
  setObjectName(QStringLiteral("ClassicMainWindow"));
  setWindowTitle(kApp.title);
  setWindowIcon(classicAppIcon());

  nameList = new QListWidget(this);
  nameList->setObjectName(QStringLiteral("nameList"));
  nameList->setSelectionMode(QAbstractItemView::SingleSelection);
  nameList->setUniformItemSizes(true);  // keeps a list of 32767 names quick to lay out
  // Mouse events go to the viewport, not to the list itself, so the filter is installed there; see
  // eventFilter.
  nameList->viewport()->installEventFilter(this);
  // The central widget fills the client area on every resize.
  setCentralWidget(nameList);
  connect(nameList, &QListWidget::itemDoubleClicked, this,
          &ClassicMainWindow::mnuLib_EditCpnt_Click);

  createMenus();
  search = new NameSearch(*this);
  // Only showLibraryOpen enables these again. nameList_MouseUp also checks the Library menu's
  // state before it shows the popup.
  mnuFile_LibraryPropaty->setEnabled(false);
  mnuLib_Main->menuAction()->setEnabled(false);

  // The menu bar's height is added so that the list, not the whole client area, gets the twips
  // size.
  resize(toolkit::twipsToPixels(6750, this),
         toolkit::twipsToPixels(4530, this) + menuBar()->sizeHint().height());
  // With no primary screen the window keeps its default position; the frame, not just the client
  // area, is centred on the available area.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

// Each action gets the name of the member that holds it as its objectName, and the items appear in
// the order added.
void ClassicMainWindow::createMenus() {
  QMenuBar* bar = menuBar();
  mnuFile_Main = bar->addMenu(QStringLiteral("ファイル(&F)"));
  mnuFile_Main->setObjectName(QStringLiteral("mnuFile_Main"));
  mnuFile_NewLibrary = addItem(mnuFile_Main, "mnuFile_NewLibrary",
                               QStringLiteral("ライブラリファイルの新規作成(&N)"),
                               &ClassicMainWindow::mnuFile_NewLibrary_Click);
  mnuFile_OpenLibrary =
      addItem(mnuFile_Main, "mnuFile_OpenLibrary", QStringLiteral("ライブラリファイルを開く(&O)"),
              &ClassicMainWindow::mnuFile_OpenLibrary_Click);
  mnuFile_Line1 = addLine(mnuFile_Main, "mnuFile_Line1");
  mnuFile_LibraryPropaty = addItem(mnuFile_Main, "mnuFile_LibraryPropaty",
                                   QStringLiteral("ライブラリファイルのプロパティ(&P)"),
                                   &ClassicMainWindow::mnuFile_LibraryPropaty_Click);
  mnuFile_Line2 = addLine(mnuFile_Main, "mnuFile_Line2");
  mnuFile_Quit =
      addItem(mnuFile_Main, "mnuFile_Quit", QStringLiteral("ライブラリマネージャの終了(&X)"),
              &ClassicMainWindow::mnuFile_Quit_Click);

  mnuLib_Main = bar->addMenu(QStringLiteral("ライブラリ(&L)"));
  mnuLib_Main->setObjectName(QStringLiteral("mnuLib_Main"));
  mnuLib_AddCpnt = addItem(mnuLib_Main, "mnuLib_AddCpnt", QStringLiteral("部品の追加(&A)"),
                           &ClassicMainWindow::mnuLib_AddCpnt_Click);
  mnuLib_EditCpnt = addItem(mnuLib_Main, "mnuLib_EditCpnt", QStringLiteral("部品の編集(&E)"),
                            &ClassicMainWindow::mnuLib_EditCpnt_Click);
  mnuLib_Line1 = addLine(mnuLib_Main, "mnuLib_Line1");
  mnuLib_RemoveCpnt = addItem(mnuLib_Main, "mnuLib_RemoveCpnt", QStringLiteral("部品の削除(&D)"),
                              &ClassicMainWindow::mnuLib_RemoveCpnt_Click);
  mnuLib_Line2 = addLine(mnuLib_Main, "mnuLib_Line2");
  mnuLib_MergeLib =
      addItem(mnuLib_Main, "mnuLib_MergeLib", QStringLiteral("別のライブラリを取り込む(&M)"),
              &ClassicMainWindow::mnuLib_MergeLib_Click);

  // A divider in the menu bar: an item that can never be chosen.
  mnuSeparator_1 = bar->addAction(QStringLiteral("|"));
  mnuSeparator_1->setObjectName(QStringLiteral("mnuSeparator_1"));
  mnuSeparator_1->setEnabled(false);

  mnuHelp_Main = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
  mnuHelp_Main->setObjectName(QStringLiteral("mnuHelp_Main"));
  mnuHelp_Manual = addItem(mnuHelp_Main, "mnuHelp_Manual", QStringLiteral("簡易マニュアル(&M)..."),
                           &ClassicMainWindow::mnuHelp_Manual_Click);
  mnuHelp_Line1 = addLine(mnuHelp_Main, "mnuHelp_Line1");
  mnuHelp_Version =
      addItem(mnuHelp_Main, "mnuHelp_Version", QStringLiteral("バージョン情報(&A)..."),
              &ClassicMainWindow::mnuHelp_Version_Click);
}

QAction* ClassicMainWindow::addItem(QMenu* menu, const char* name, const QString& caption,
                                    void (ClassicMainWindow::*handler)()) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  connect(action, &QAction::triggered, this, handler);
  return action;
}

QAction* ClassicMainWindow::addLine(QMenu* menu, const char* name) {
  QAction* line = menu->addSeparator();
  line->setObjectName(QString::fromLatin1(name));
  return line;
}

// On Chosen, the path and title are read back from fileDialog_ after show returns; Failed drops
// out of the switch to kDialogFailure.
std::int32_t ClassicMainWindow::ShowOpenDialog(QString& strFileName, QString& strFileTitle) {
  toolkit::FileDialogRequest request;
  request.mode = toolkit::FileDialogRequest::Mode::Open;
  request.title = QStringLiteral("ライブラリファイルを開く");
  request.filter = kLibraryFilter;
  request.defaultExt = kLibraryExt;
  request.initialDir = toolkit::appPath();
  request.fileMustExist = true;
  const toolkit::FileDialogResult result = fileDialog_.show(this, request);
  switch (result.outcome) {
    case toolkit::FileDialogResult::Outcome::Chosen:
      strFileName = fileDialog_.fileName();
      strFileTitle = fileDialog_.fileTitle();
      return 0;
    case toolkit::FileDialogResult::Outcome::Cancelled:
      return kCancelError;
    case toolkit::FileDialogResult::Outcome::Failed:
      break;
  }
  return kDialogFailure;
}

// Works on currentFile, so it requires an open library; the name is passed as UTF-16.
classic::PartRemoval ClassicMainWindow::DeletePartList(const QString& strPartName) {
  return classic::removePart(libraryPath(currentFile), strPartName.toStdU16String());
}

void ClassicMainWindow::RefreshPartList() {
  refillNameList(*nameList, classic::listPartNames(libraryPath(currentFile)).names);
}

void ClassicMainWindow::showLibraryOpen(const QString& fileTitle) {
  setWindowTitle(kApp.title + QStringLiteral(" - ") + fileTitle);
  mnuFile_LibraryPropaty->setEnabled(true);
  mnuLib_Main->menuAction()->setEnabled(true);
}

QString ClassicMainWindow::selectedName() const {
  const QList<QListWidgetItem*> selected = nameList->selectedItems();
  // The list allows a single selection, so this is the one selected name, or an empty string when
  // nothing is selected.
  return selected.isEmpty() ? QString() : selected.constFirst()->text();
}

void ClassicMainWindow::mnuFile_NewLibrary_Click() {
  toolkit::FileDialogRequest request;
  request.mode = toolkit::FileDialogRequest::Mode::Save;
  request.title = QStringLiteral("ライブラリファイルの新規作成");
  request.filter = kLibraryFilter;
  request.defaultExt = kLibraryExt;
  request.initialDir = toolkit::appPath();
  request.folderMustExist = true;
  request.confirmOverwrite = true;
  const toolkit::FileDialogResult result = fileDialog_.show(this, request);
  if (result.outcome == toolkit::FileDialogResult::Outcome::Cancelled) return;
  // Read for the detail text only when a file was chosen, so a dialog failure shows the message
  // with an empty detail.
  toolkit::FileStatus created(toolkit::FileError::WriteFailed);
  if (result.outcome == toolkit::FileDialogResult::Outcome::Chosen) {
    const QString fileName = fileDialog_.fileName();
    // An existing board file picked in the save dialog is refused before createLibrary could
    // overwrite it.
    if (refusedAsBoard(fileName, QStringLiteral("PCBファイルをライブラリにすることはできません。")))
      return;
    // The window moves to the new library only once it exists: after a failure it stays on the
    // library it showed, and no later command writes to a file that never got its first line.
    created = classic::createLibrary(libraryPath(fileName));
    if (created == toolkit::FileError::None) {
      currentFile = fileName;
      showLibraryOpen(fileDialog_.fileTitle());
      // A new library has no parts, so the list is cleared instead of being read back.
      nameList->clear();
      if (libraryOpened) libraryOpened(currentFile);
      return;
    }
  }
  // Reached when the dialog failed or createLibrary returned an error.
  desktop_.messageBox(this, {QStringLiteral("エラー"), QStringLiteral("新規作成できませんでした。"),
                             toolkit::MessageIcon::Warning, toolkit::MessageButtons::Ok,
                             result.outcome == toolkit::FileDialogResult::Outcome::Chosen
                                 ? QString::fromStdU16String(toolkit::fileStatusText(created))
                                 : QString()});
}

void ClassicMainWindow::mnuFile_OpenLibrary_Click() {
  QString fileName = currentFile;
  QString fileTitle;
  if (ShowOpenDialog(fileName, fileTitle) != 0) return;
  // Checked before currentFile changes, so a refusal leaves the open library as it was.
  if (refusedAsBoard(fileName, kBoardNotOpened)) return;
  currentFile = fileName;
  showOpenedLibrary(fileTitle);
}

bool ClassicMainWindow::refusedAsBoard(const QString& fileName, const QString& why) {
  if (!toolkit::library_format::isBoardFile(libraryPath(fileName))) return false;
  desktop_.messageBox(this,
                      {QStringLiteral("エラー"),
                       QFileInfo(fileName).fileName() + QStringLiteral("はPCBファイルです。") + why,
                       toolkit::MessageIcon::Warning, toolkit::MessageButtons::Ok});
  return true;
}

// Clears the list, refills it, then warns about any recovery copies; the callback comes last, once
// the library is fully shown.
void ClassicMainWindow::showOpenedLibrary(const QString& fileTitle) {
  showLibraryOpen(fileTitle);
  // Another library: nothing of the last one's list is kept, its selection included.
  nameList->clear();
  RefreshPartList();
  if (const std::u16string notice = toolkit::recoveryNotice(libraryPath(currentFile));
      !notice.empty()) {
    desktop_.messageBox(this, {QStringLiteral("注意"), QString::fromStdU16String(notice),
                               toolkit::MessageIcon::Warning, toolkit::MessageButtons::Ok});
  }
  if (libraryOpened) libraryOpened(currentFile);
}

bool ClassicMainWindow::openLibraryFile(const QString& path) {
  if (!QFileInfo(path).isFile() || refusedAsBoard(path, kBoardNotOpened)) return false;
  // Lets fileTitle() give this path's file name, as it would after a choice in the dialog.
  fileDialog_.setFileName(path);
  currentFile = path;
  showOpenedLibrary(fileDialog_.fileTitle());
  return true;
}

void ClassicMainWindow::mnuFile_LibraryPropaty_Click() {
  // The part count is the list as last rebuilt, not a fresh read of the file.
  const QString text = QStringLiteral("ファイル名：") + currentFile + kNewLine + kNewLine +
                       QStringLiteral("登録されている部品数：") +
                       QString::number(nameList->count()) + QStringLiteral("個");
  desktop_.messageBox(this, {QStringLiteral("プロパティ"), text, toolkit::MessageIcon::Information,
                             toolkit::MessageButtons::Ok});
}

void ClassicMainWindow::mnuFile_Quit_Click() {
  close();
}

// An empty partName means a new part. Form_Load runs before the modal loop, and the list is
// rebuilt afterward because the dialog writes to the file.
void ClassicMainWindow::showPartDialog(const QString& partName) {
  PartEditDialog form(desktop_, *this);
  form.LoadPartName = partName;
  form.Form_Load();
  desktop_.showModal(form);
  RefreshPartList();
}

void ClassicMainWindow::mnuLib_AddCpnt_Click() {
  showPartDialog(QString());
}

void ClassicMainWindow::mnuLib_EditCpnt_Click() {
  showPartDialog(selectedName());
}

void ClassicMainWindow::mnuLib_RemoveCpnt_Click() {
  // Without a selection there is nothing to ask about or remove.
  if (nameList->selectedItems().isEmpty()) return;
  const QString name = selectedName();
  const toolkit::MessageAnswer answer = desktop_.messageBox(
      this, {QStringLiteral("削除"),
             QStringLiteral("選択されている部品(") + name + QStringLiteral(")を削除しますか？"),
             toolkit::MessageIcon::Question, toolkit::MessageButtons::YesNo});
  if (answer != toolkit::MessageAnswer::Yes) return;
  const classic::PartRemoval removal = DeletePartList(name);
  // Every outcome falls through to the rebuild, so the list matches the file even after a failure.
  switch (removal.outcome) {
    case classic::PartRemoval::Outcome::Removed:
      break;
    case classic::PartRemoval::Outcome::NotFound:
      // The file changed since it was listed: the list is rebuilt below to show it as it is.
      desktop_.messageBox(
          this, {QStringLiteral("削除"),
                 QStringLiteral("部品(") + name + QStringLiteral(")は見つかりませんでした。"),
                 toolkit::MessageIcon::Information, toolkit::MessageButtons::Ok});
      break;
    case classic::PartRemoval::Outcome::Failed:
      desktop_.messageBox(
          this, {QStringLiteral("エラー"),
                 QStringLiteral("部品(") + name + QStringLiteral(")を削除できませんでした。"),
                 toolkit::MessageIcon::Warning, toolkit::MessageButtons::Ok,
                 QString::fromStdU16String(toolkit::fileStatusText(removal.error))});
      break;
  }
  RefreshPartList();
}

void ClassicMainWindow::mnuLib_MergeLib_Click() {
  QString fileTitle;
  // The chosen path lands in otherLibraryFile before the dialog is built with the window. The list
  // is rebuilt even after a cancel.
  if (ShowOpenDialog(otherLibraryFile, fileTitle) == 0) {
    MergeDialog form(desktop_, *this);
    form.Form_Load();
    desktop_.showModal(form);
  }
  RefreshPartList();
}

void ClassicMainWindow::mnuHelp_Manual_Click() {
  // Returns once a desktop program has opened the manual.
  if (desktop_.openExternal(toolkit::appPath() + QStringLiteral("\\説明書.txt"))) return;
  // A desktop without a program for text files: our own reader.
  toolkit::showHelpFile(desktop_, this, toolkit::appPath() + QStringLiteral("/説明書.txt"),
                        QStringLiteral("簡易マニュアル"), toolkit::TextStyle::Fullwidth);
}

void ClassicMainWindow::mnuHelp_Version_Click() {
  // Minor and revision are joined with no dot, so version 1, 0, 0 reads "1.00".
  const QString text = kApp.title + kNewLine + kNewLine + QStringLiteral("バージョン ") +
                       QString::number(kApp.major) + QStringLiteral(".") +
                       QString::number(kApp.minor) + QString::number(kApp.revision) + kNewLine +
                       kNewLine + QStringLiteral("作成：partshelf 開発チーム");
  desktop_.messageBox(this, {kApp.title + QStringLiteral("のバージョン情報"), text,
                             toolkit::MessageIcon::Information, toolkit::MessageButtons::Ok});
}

// The right button's press, double click and release are all swallowed by returning true. A right
// click on another entry therefore leaves the earlier selection in place, and the release opens
// the popup for that entry.
bool ClassicMainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched != nameList->viewport()) return QMainWindow::eventFilter(watched, event);
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
      type != QEvent::MouseButtonRelease) {
    // Other viewport events go on to the list unchanged.
    return false;
  }
  const auto* mouse = static_cast<QMouseEvent*>(event);
  if (type == QEvent::MouseButtonRelease)
    nameList_MouseUp(mouse->button(), mouse->globalPosition().toPoint());
  // The right button never changes the selection: the popup acts on the entry chosen before.
  return mouse->button() == Qt::RightButton;
}

void ClassicMainWindow::nameList_MouseUp(Qt::MouseButton button, const QPoint& globalPos) {
  // The popup appears only while the Library menu is enabled, that is, once a library is open.
  if (!mnuLib_Main->menuAction()->isEnabled()) return;
  if (button == Qt::RightButton) mnuLib_Main->popup(globalPos);
}
