/*
 * Runs the main window of the library manager: one list of the open library's part names, with
 * File, Library and Help menus built by createMenus through addItem and addLine. strCurrentFile
 * names the open library, and every command reaches the file through libraryPath(strCurrentFile)
 * and the classic library functions. RefreshPartList then reads the names back from the file into
 * lsList. The Library menu and the properties item stay disabled until showLibraryOpen runs after
 * a create or open. Adding and editing go through a modal frmAddPart; merging goes through a modal
 * frmAddParts once strOtherLibraryFile is chosen.
 */
#include "frm_main.h"

#include <QAction>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>

#include "app_icon.h"
#include "classic/library_file.h"
#include "frm_add_part.h"
#include "frm_add_parts.h"
#include "library_path.h"
#include "name_list.h"
#include "toolkit/app.h"

namespace {

// Title and version numbers; mnuHelp_Version_Click builds its text from them.
const toolkit::AppInfo kApp{QStringLiteral("Orvane ライブラリマネージャ"), 1, 0, 0};
// A description and a pattern joined by a bar, handed unchanged to both file dialog requests.
const QString kLibraryFilter = QStringLiteral("Orvaneライブラリファイル(*.lib)|*.lib");
const QString kLibraryExt = QStringLiteral("lib");
// CR LF line break used inside message box texts; two in a row make a blank line.
const QString kNewLine = QStringLiteral("\r\n");

}  // namespace

// cdCD is built from the same desktop as the window, so file dialogs and message boxes go through
// one toolkit::Desktop.
frmMain::frmMain(toolkit::Desktop& desktop, QWidget* parent)
    : QMainWindow(parent), desktop_(desktop), cdCD(desktop) {
  setObjectName(QStringLiteral("frmMain"));
  setWindowTitle(kApp.title);
  setWindowIcon(classicAppIcon());

  lsList = new QListWidget(this);
  lsList->setObjectName(QStringLiteral("lsList"));
  lsList->setSelectionMode(QAbstractItemView::SingleSelection);
  lsList->setUniformItemSizes(true);  // keeps a list of 32767 names quick to lay out
  // The filter goes on the viewport because the viewport, not the list, receives the list's mouse
  // events.
  lsList->viewport()->installEventFilter(this);
  // The central widget fills the client area on every resize.
  setCentralWidget(lsList);
  // Double-clicking a name does what the Library menu's edit item does, on the name the press
  // selected.
  connect(lsList, &QListWidget::itemDoubleClicked, this, &frmMain::mnuLib_EditCpnt_Click);

  createMenus();
  mnuFile_LibraryPropaty->setEnabled(false);
  // Disabling the menu's action greys the whole Library menu in the bar, and lsList_MouseUp checks
  // this same flag before using the menu as a popup.
  mnuLib_Main->menuAction()->setEnabled(false);

  // Client area of 6750 by 4530 twips; the menu bar's height is added because it takes space
  // inside the window.
  resize(toolkit::twipsToPixels(6750, this),
         toolkit::twipsToPixels(4530, this) + menuBar()->sizeHint().height());
  // Centres the frame, borders included, on the primary screen's free area; with no screen the
  // window keeps its default position.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

void frmMain::createMenus() {
  QMenuBar* bar = menuBar();
  mnuFile_Main = bar->addMenu(QStringLiteral("ファイル(&F)"));
  mnuFile_Main->setObjectName(QStringLiteral("mnuFile_Main"));
  mnuFile_NewLibrary = addItem(mnuFile_Main, "mnuFile_NewLibrary",
                               QStringLiteral("ライブラリファイルの新規作成(&N)"),
                               &frmMain::mnuFile_NewLibrary_Click);
  mnuFile_OpenLibrary =
      addItem(mnuFile_Main, "mnuFile_OpenLibrary", QStringLiteral("ライブラリファイルを開く(&O)"),
              &frmMain::mnuFile_OpenLibrary_Click);
  mnuFile_Line1 = addLine(mnuFile_Main, "mnuFile_Line1");
  mnuFile_LibraryPropaty = addItem(mnuFile_Main, "mnuFile_LibraryPropaty",
                                   QStringLiteral("ライブラリファイルのプロパティ(&P)"),
                                   &frmMain::mnuFile_LibraryPropaty_Click);
  mnuFile_Line2 = addLine(mnuFile_Main, "mnuFile_Line2");
  mnuFile_Quit =
      addItem(mnuFile_Main, "mnuFile_Quit", QStringLiteral("ライブラリマネージャの終了(&X)"),
              &frmMain::mnuFile_Quit_Click);

  mnuLib_Main = bar->addMenu(QStringLiteral("ライブラリ(&L)"));
  mnuLib_Main->setObjectName(QStringLiteral("mnuLib_Main"));
  mnuLib_AddCpnt = addItem(mnuLib_Main, "mnuLib_AddCpnt", QStringLiteral("部品の追加(&A)"),
                           &frmMain::mnuLib_AddCpnt_Click);
  mnuLib_EditCpnt = addItem(mnuLib_Main, "mnuLib_EditCpnt", QStringLiteral("部品の編集(&E)"),
                            &frmMain::mnuLib_EditCpnt_Click);
  mnuLib_Line1 = addLine(mnuLib_Main, "mnuLib_Line1");
  mnuLib_RemoveCpnt = addItem(mnuLib_Main, "mnuLib_RemoveCpnt", QStringLiteral("部品の削除(&D)"),
                              &frmMain::mnuLib_RemoveCpnt_Click);
  mnuLib_Line2 = addLine(mnuLib_Main, "mnuLib_Line2");
  mnuLib_MergeLib =
      addItem(mnuLib_Main, "mnuLib_MergeLib", QStringLiteral("別のライブラリを取り込む(&M)"),
              &frmMain::mnuLib_MergeLib_Click);

  // A divider in the menu bar: an item that can never be chosen.
  mnuSeparator_1 = bar->addAction(QStringLiteral("|"));
  mnuSeparator_1->setObjectName(QStringLiteral("mnuSeparator_1"));
  mnuSeparator_1->setEnabled(false);

  mnuHelp_Main = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
  mnuHelp_Main->setObjectName(QStringLiteral("mnuHelp_Main"));
  mnuHelp_Manual = addItem(mnuHelp_Main, "mnuHelp_Manual", QStringLiteral("簡易マニュアル(&M)..."),
                           &frmMain::mnuHelp_Manual_Click);
  mnuHelp_Line1 = addLine(mnuHelp_Main, "mnuHelp_Line1");
  mnuHelp_Version =
      addItem(mnuHelp_Main, "mnuHelp_Version", QStringLiteral("バージョン情報(&A)..."),
              &frmMain::mnuHelp_Version_Click);
}

// Adds a captioned action, names it, and runs the member handler when it is triggered; the action
// is returned so it can be stored and enabled later.
QAction* frmMain::addItem(QMenu* menu, const char* name, const QString& caption,
                          void (frmMain::*handler)()) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QString::fromLatin1(name));
  connect(action, &QAction::triggered, this, handler);
  return action;
}

QAction* frmMain::addLine(QMenu* menu, const char* name) {
  QAction* line = menu->addSeparator();
  line->setObjectName(QString::fromLatin1(name));
  return line;
}

// Asks for an existing library file, starting in the application folder. Returns 0 and writes both
// references only when a file was chosen. On cancel or failure they keep their old values and the
// result is kCancelError or kDialogFailure, which both shown callers treat alike as non-zero.
std::int32_t frmMain::ShowOpenDialog(QString& strFileName, QString& strFileTitle) {
  toolkit::FileDialogRequest request;
  request.mode = toolkit::FileDialogRequest::Mode::Open;
  request.title = QStringLiteral("ライブラリファイルを開く");
  request.filter = kLibraryFilter;
  request.defaultExt = kLibraryExt;
  request.initialDir = toolkit::appPath();
  request.fileMustExist = true;
  const toolkit::FileDialogResult result = cdCD.show(this, request);
  switch (result.outcome) {
    case toolkit::FileDialogResult::Outcome::Chosen:
      strFileName = cdCD.fileName();
      strFileTitle = cdCD.fileTitle();
      return 0;
    case toolkit::FileDialogResult::Outcome::Cancelled:
      return kCancelError;
    case toolkit::FileDialogResult::Outcome::Failed:
      // Failed falls through to the final return, which also covers any outcome not listed.
      break;
  }
  return kDialogFailure;
}

// True only when deletePart reports FileError::None; the list is not touched here, so callers
// refresh it.
bool frmMain::DeletePartList(const QString& strPartName) {
  return classic::deletePart(libraryPath(strCurrentFile), strPartName.toStdU16String()) ==
         toolkit::FileError::None;
}

// Cleared first because fillNameList appends. The names come back from the file, so any selection
// and scroll position are lost.
void frmMain::RefreshPartList() {
  lsList->clear();
  fillNameList(*lsList, classic::listPartNames(libraryPath(strCurrentFile)).names,
               NameListMarks::None);
}

void frmMain::showLibraryOpen(const QString& fileTitle) {
  setWindowTitle(kApp.title + QStringLiteral(" - ") + fileTitle);
  mnuFile_LibraryPropaty->setEnabled(true);
  mnuLib_Main->menuAction()->setEnabled(true);
}

// Empty when nothing is selected; single selection means at most one entry.
QString frmMain::selectedName() const {
  const QList<QListWidgetItem*> selected = lsList->selectedItems();
  return selected.isEmpty() ? QString() : selected.constFirst()->text();
}

// Cancel returns silently. A Failed dialog and a failed createLibrary both reach the error message
// at the end. The list is cleared only after a successful create, since a new library holds no
// parts.
void frmMain::mnuFile_NewLibrary_Click() {
  toolkit::FileDialogRequest request;
  request.mode = toolkit::FileDialogRequest::Mode::Save;
  request.title = QStringLiteral("ライブラリファイルの新規作成");
  request.filter = kLibraryFilter;
  request.defaultExt = kLibraryExt;
  request.initialDir = toolkit::appPath();
  request.folderMustExist = true;
  request.confirmOverwrite = true;
  const toolkit::FileDialogResult result = cdCD.show(this, request);
  if (result.outcome == toolkit::FileDialogResult::Outcome::Cancelled) return;
  if (result.outcome == toolkit::FileDialogResult::Outcome::Chosen) {
    showLibraryOpen(cdCD.fileTitle());
    strCurrentFile = cdCD.fileName();
    if (classic::createLibrary(libraryPath(strCurrentFile)) == toolkit::FileError::None) {
      lsList->clear();
      return;
    }
  }
  desktop_.messageBox(this, {QStringLiteral("エラー"), QStringLiteral("新規作成できませんでした。"),
                             toolkit::MessageIcon::Warning, toolkit::MessageButtons::Ok});
}

void frmMain::mnuFile_OpenLibrary_Click() {
  QString fileTitle;
  // strCurrentFile is the dialog's output, so it changes only when a file is chosen.
  if (ShowOpenDialog(strCurrentFile, fileTitle) != 0) return;
  showLibraryOpen(fileTitle);
  RefreshPartList();
}

// The count is that of the list as last refreshed, not a fresh read of the file.
void frmMain::mnuFile_LibraryPropaty_Click() {
  const QString text = QStringLiteral("ファイル名：") + strCurrentFile + kNewLine + kNewLine +
                       QStringLiteral("登録されている部品数：") + QString::number(lsList->count()) +
                       QStringLiteral("個");
  desktop_.messageBox(this, {QStringLiteral("プロパティ"), text, toolkit::MessageIcon::Information,
                             toolkit::MessageButtons::Ok});
}

void frmMain::mnuFile_Quit_Click() {
  close();
}

// An empty partName opens the dialog blank for a new part; otherwise that part is loaded.
// LoadPartName must be set before Form_Load reads it. The list is re-read whatever the dialog's
// result.
void frmMain::showPartDialog(const QString& partName) {
  frmAddPart form(desktop_, *this);
  form.LoadPartName = partName;
  form.Form_Load();
  desktop_.showModal(form);
  RefreshPartList();
}

void frmMain::mnuLib_AddCpnt_Click() {
  showPartDialog(QString());
}

// With no selection the name is empty and the dialog opens as for a new part.
void frmMain::mnuLib_EditCpnt_Click() {
  showPartDialog(selectedName());
}

void frmMain::mnuLib_RemoveCpnt_Click() {
  if (lsList->selectedItems().isEmpty()) return;
  const QString name = selectedName();
  const toolkit::MessageAnswer answer = desktop_.messageBox(
      this, {QStringLiteral("削除"),
             QStringLiteral("選択されている部品(") + name + QStringLiteral(")を削除しますか？"),
             toolkit::MessageIcon::Question, toolkit::MessageButtons::YesNo});
  if (answer != toolkit::MessageAnswer::Yes) return;
  DeletePartList(name);
  RefreshPartList();
}

// The list is refreshed even when the file choice was cancelled.
void frmMain::mnuLib_MergeLib_Click() {
  QString fileTitle;
  if (ShowOpenDialog(strOtherLibraryFile, fileTitle) == 0) {
    frmAddParts form(desktop_, *this);
    form.Form_Load();
    desktop_.showModal(form);
  }
  RefreshPartList();
}

void frmMain::mnuHelp_Manual_Click() {
  // The manual's path is built with a backslash separator onto the application folder.
  desktop_.openExternal(toolkit::appPath() + QStringLiteral("\\説明書.txt"));
}

void frmMain::mnuHelp_Version_Click() {
  const QString text = kApp.title + kNewLine + kNewLine + QStringLiteral("バージョン ") +
                       QString::number(kApp.major) + QStringLiteral(".") +
                       QString::number(kApp.minor) + QString::number(kApp.revision) + kNewLine +
                       kNewLine + QStringLiteral("作成：partshelf 開発チーム");
  desktop_.messageBox(this, {kApp.title + QStringLiteral("のバージョン情報"), text,
                             toolkit::MessageIcon::Information, toolkit::MessageButtons::Ok});
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
  // Only mouse press, double click and release on the list's viewport are handled; other viewport
  // events pass through.
  if (watched != lsList->viewport()) return QMainWindow::eventFilter(watched, event);
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
      type != QEvent::MouseButtonRelease) {
    return false;
  }
  const auto* mouse = static_cast<QMouseEvent*>(event);
  // The popup comes on release at the pointer's screen position; press and double click only need
  // swallowing.
  if (type == QEvent::MouseButtonRelease)
    lsList_MouseUp(mouse->button(), mouse->globalPosition().toPoint());
  // The right button never changes the selection: the popup acts on the entry chosen before.
  return mouse->button() == Qt::RightButton;
}

void frmMain::lsList_MouseUp(Qt::MouseButton button, const QPoint& globalPos) {
  // No popup until a library is open, since the Library menu is enabled only then.
  if (!mnuLib_Main->menuAction()->isEnabled()) return;
  if (button == Qt::RightButton) mnuLib_Main->popup(globalPos);
}
