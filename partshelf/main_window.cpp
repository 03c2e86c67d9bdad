/*
 * Builds the main window around the document_ and previews_ it owns. The constructor creates the
 * model, menus, client area, preview pane, undo items, search bar and status bar in an order where
 * each step finds what it wires to. It then sets the opening size and registers a StateObserver,
 * so every document state change refreshes the title, the Save item and the undo items. Finally it
 * starts an untitled library through the New command. The list is sized by hand in eventFilter
 * rather than by a layout. Message boxes go through desktop_.
 */
#include "main_window.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <functional>
#include <utility>

#include "app_icon.h"
#include "app_info.h"
#include "empty_list_hint.h"
#include "part_list_model.h"
#include "part_list_view.h"
#include "part_search.h"
#include "part_status_bar.h"
#include "partshelf/refusal_text.h"
#include "picture_box.h"
#include "preview/draw_failure.h"
#include "preview/part_preview.h"
#include "toolkit/app.h"

namespace partshelf {
namespace {

// The client area the window opens with, in twips.
constexpr int kClientWidthTwips = 10665;
constexpr int kClientHeightTwips = 6945;
// Where the drawing buffer shows in the client area.
constexpr QPoint kPictureBoxPos{8, 8};

// Each object name lets the menu or item be found by name, e.g. with findChild.
QMenu* addMenu(QMenuBar* bar, const char* name, const QString& caption) {
  QMenu* menu = bar->addMenu(caption);
  menu->setObjectName(QLatin1String(name));
  return menu;
}

QAction* addItem(QMenu* menu, const char* name, const QString& caption) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QLatin1String(name));
  return action;
}

// The separator is an action too, and gets its own object name.
void addLine(QMenu* menu, const char* name) {
  menu->addSeparator()->setObjectName(QLatin1String(name));
}

// Passes the document's changes of state on to the window.
class StateObserver final : public libcore::DocumentObserver {
 public:
  // Adapts the document's observer interface to a plain callback, so the window needs no observer
  // subclass of its own.
  explicit StateObserver(std::function<void()> changed) : changed_(std::move(changed)) {}
  void stateChanged() override { changed_(); }

 private:
  std::function<void()> changed_;
};

}  // namespace

// Members initialise in declaration order: document_ exists before previews_ is built on it, and
// desktop_ before fileDialog_.
MainWindow::MainWindow(toolkit::Desktop& desktop, QWidget* parent)
    : QMainWindow(parent),
      desktop_(desktop),
      document_(preview::checkPartData),
      previews_(document_, preview::drawPartPreview),
      fileDialog_(desktop) {
  setObjectName(QStringLiteral("MainWindow"));
  setWindowIcon(appIcon());
  // The model must exist before createClientArea hands it to the list and the empty hint.
  model_ = new PartListModel(document_, previews_, this);
  connect(model_, &PartListModel::partArrived, this, &MainWindow::addDroppedPart);
  // createMenus must run first: createClientArea wires the list's right click to mnuParts_Main.
  createMenus();
  createWholePartView();
  createClientArea();
  createPreviewPane();
  createUndoCommands();
  search = new PartSearch(*this);
  new PartStatusBar(*this);
  // The menu bar's height is added so the client area itself gets the twips size. At 1440 twips
  // per inch and 96 DPI, 10665 × 6945 twips is about 711 × 463 pixels.
  resize(toolkit::twipsToPixels(kClientWidthTwips, this),
         toolkit::twipsToPixels(kClientHeightTwips, this) + menuBar()->sizeHint().height());

  // Registered only once the menus and undo items exist, because showDocumentState touches them.
  stateObserver_ = std::make_unique<StateObserver>([this] { showDocumentState(); });
  document_.addObserver(stateObserver_.get());
  // While the document is unmodified, QuerySaveChanges returns true without asking, and the window
  // starts with a cleared, untitled library.
  mnuFile_New_Click();
}

MainWindow::~MainWindow() {
  // Unregistered before stateObserver_ is destroyed, so the document keeps no pointer to a freed
  // observer.
  document_.removeObserver(stateObserver_.get());
  // The model follows the document, which goes before the window's children do.
  delete model_;
}

void MainWindow::createMenus() {
  QMenuBar* bar = menuBar();

  mnuFile_Main = addMenu(bar, "mnuFile_Main", QStringLiteral("ﾌｧｲﾙ(&F)"));
  mnuFile_New = addItem(mnuFile_Main, "mnuFile_New", QStringLiteral("新規作成(&N)"));
  mnuFile_Open = addItem(mnuFile_Main, "mnuFile_Open", QStringLiteral("開く(&O)..."));
  addLine(mnuFile_Main, "mnuFile_Line1");
  mnuFile_Save = addItem(mnuFile_Main, "mnuFile_Save", QStringLiteral("上書き保存(&S)"));
  mnuFile_SaveAs =
      addItem(mnuFile_Main, "mnuFile_SaveAs", QStringLiteral("名前を付けて保存(&A)..."));
  addLine(mnuFile_Main, "mnuFile_Line2");
  mnuFile_Property =
      addItem(mnuFile_Main, "mnuFile_Property", QStringLiteral("ﾗｲﾌﾞﾗﾘﾌｧｲﾙのﾌﾟﾛﾊﾟﾃｨ(&P)..."));
  addLine(mnuFile_Main, "mnuFile_Line3");
  mnuFile_AppExit = addItem(mnuFile_Main, "mnuFile_AppExit", QStringLiteral("終了(&X)"));

  mnuVisible_Main = addMenu(bar, "mnuVisible_Main", QStringLiteral("表示(&V)"));
  mnuVisible_Zoom = mnuVisible_Main->addMenu(QStringLiteral("プレビュー倍率(&Z)"));
  mnuVisible_Zoom->setObjectName(QStringLiteral("mnuVisible_Zoom"));
  // Item i stands for ratio i + 1. Index 0 reads "等倍(&1)"; index 2 reads "3倍(&3)". Only the first
  // starts checked.
  for (int i = 0; i < static_cast<int>(mnuVisible_Zoom_Ratio.size()); ++i) {
    const QString caption =
        i == 0 ? QStringLiteral("等倍(&1)") : QStringLiteral("%1倍(&%1)").arg(i + 1);
    // All ten items share one object name; code reaches each through mnuVisible_Zoom_Ratio by
    // index.
    QAction* item = addItem(mnuVisible_Zoom, "mnuVisible_Zoom_Ratio", caption);
    item->setCheckable(true);
    item->setChecked(i == 0);
    // i is captured by value, so each item reports its own index.
    connect(item, &QAction::triggered, this, [this, i] { mnuVisible_Zoom_Ratio_Click(i); });
    mnuVisible_Zoom_Ratio[i] = item;
  }

  mnuParts_Main = addMenu(bar, "mnuParts_Main", QStringLiteral("部品(&P)"));
  mnuParts_Add = addItem(mnuParts_Main, "mnuParts_Add", QStringLiteral("追加(&A)..."));
  mnuParts_Import =
      addItem(mnuParts_Main, "mnuParts_Import", QStringLiteral("他ﾗｲﾌﾞﾗﾘからの取り込み(&I)..."));
  addLine(mnuParts_Main, "mnuParts_Line1");
  mnuParts_RenameSelected = addItem(mnuParts_Main, "mnuParts_RenameSelected",
                                    QStringLiteral("選択部品の名称変更(&M)..."));
  mnuParts_RemoveSelected =
      addItem(mnuParts_Main, "mnuParts_RemoveSelected", QStringLiteral("選択部品の削除(&D)"));
  mnuParts_EditData =
      addItem(mnuParts_Main, "mnuParts_EditData", QStringLiteral("部品ﾃﾞｰﾀの編集(&E)..."));

  mnuHelp_Main = addMenu(bar, "mnuHelp_Main", QStringLiteral("ﾍﾙﾌﾟ(&H)"));
  mnuHelp_HowToUse = addItem(mnuHelp_Main, "mnuHelp_HowToUse", QStringLiteral("使い方(&W)..."));
  addLine(mnuHelp_Main, "mnuHelp_Line1");
  mnuHelp_AppVersion =
      addItem(mnuHelp_Main, "mnuHelp_AppVersion", QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)..."));

  mnuTEST = addMenu(bar, "mnuTEST", QStringLiteral("TEST"));
  mnuTEST_dbg1 = addItem(mnuTEST, "mnuTEST_dbg1", QStringLiteral("Call ViewCurrentList"));
  mnuTEST_dbg2 = addItem(mnuTEST, "mnuTEST_dbg2", QStringLiteral("Call ViewCurrentList2"));
  mnuTEST_dbg3 = addItem(mnuTEST, "mnuTEST_dbg3", QStringLiteral("Toggle Picture Buffer"));
  // The TEST menu stays hidden until debug mode is switched on, e.g. by the rename dialog's
  // callback.
  setDebugMode(false);

  // The File items' enabled state is refreshed each time the menu is about to open.
  connect(mnuFile_Main, &QMenu::aboutToShow, this, &MainWindow::mnuFile_Main_AboutToShow);
  connect(mnuFile_New, &QAction::triggered, this, &MainWindow::mnuFile_New_Click);
  connect(mnuFile_Open, &QAction::triggered, this, &MainWindow::mnuFile_Open_Click);
  // Save and Save As share SaveLibrary; true forces the file dialog even when the document has a
  // file.
  connect(mnuFile_Save, &QAction::triggered, this, [this] { SaveLibrary(false); });
  connect(mnuFile_SaveAs, &QAction::triggered, this, [this] { SaveLibrary(true); });
  connect(mnuFile_Property, &QAction::triggered, this, &MainWindow::mnuFile_Property_Click);
  // Exit goes through close(), so closeEvent's question about unsaved changes still runs.
  connect(mnuFile_AppExit, &QAction::triggered, this, &QWidget::close);
  connect(mnuParts_Add, &QAction::triggered, this, &MainWindow::mnuParts_Add_Click);
  connect(mnuParts_Import, &QAction::triggered, this, &MainWindow::mnuParts_Import_Click);
  connect(mnuParts_RenameSelected, &QAction::triggered, this,
          &MainWindow::mnuParts_RenameSelected_Click);
  connect(mnuParts_RemoveSelected, &QAction::triggered, this,
          &MainWindow::mnuParts_RemoveSelected_Click);
  // Edit Data runs the same handler as a double-click or Enter in the list.
  connect(mnuParts_EditData, &QAction::triggered, this, &MainWindow::partList_DblClick);
  connect(mnuHelp_HowToUse, &QAction::triggered, this, &MainWindow::mnuHelp_HowToUse_Click);
  connect(mnuHelp_AppVersion, &QAction::triggered, this, &MainWindow::mnuHelp_AppVersion_Click);
  connect(mnuTEST_dbg1, &QAction::triggered, this, &MainWindow::ViewCurrentList);
  connect(mnuTEST_dbg2, &QAction::triggered, this, &MainWindow::ViewCurrentList2);
  connect(mnuTEST_dbg3, &QAction::triggered, this, &MainWindow::mnuTEST_dbg3_Click);
}

void MainWindow::createClientArea() {
  clientArea_ = new QWidget(this);
  setCentralWidget(clientArea_);
  // The list fills the client area whenever it changes size (see eventFilter).
  clientArea_->installEventFilter(this);

  // The list sits in no layout; eventFilter gives it the client area's whole rect on each resize.
  partList = new PartListView(clientArea_);
  partList->setObjectName(QStringLiteral("partList"));
  partList->setModel(model_);
  connect(partList, &QAbstractItemView::doubleClicked, this, &MainWindow::partList_DblClick);
  connect(partList, &PartListView::enterReleased, this, &MainWindow::partList_DblClick);
  connect(partList, &PartListView::deleteReleased, this,
          &MainWindow::mnuParts_RemoveSelected_Click);
  connect(partList, &PartListView::rightButtonPressed, mnuParts_Main,
          [this](const QPoint& pos) { mnuParts_Main->popup(pos); });
  // The hint is parented into the list's viewport, so the widget tree owns it and no pointer is
  // kept.
  new EmptyListHint(*partList, *model_);

  // Shows the preview cache's drawing buffer. It stays hidden until the TEST menu toggles it.
  // raise() keeps it above the list, a sibling created earlier.
  drawingBox = new PictureBox(previews_.drawingBuffer(), clientArea_);
  drawingBox->setObjectName(QStringLiteral("drawingBox"));
  drawingBox->move(kPictureBoxPos);
  drawingBox->hide();
  drawingBox->raise();
  // qOverload selects the no-argument update(), so the buffer repaints whenever the model's
  // pictures change.
  connect(model_, &PartListModel::picturesChanged, drawingBox, qOverload<>(&QWidget::update));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == clientArea_ && event->type() == QEvent::Resize) {
    partList->setGeometry(clientArea_->rect());
  }
  return QMainWindow::eventFilter(watched, event);
}

// The question is asked only when the document is modified. Cancel ignores the event and the
// window stays open; OK closes it and discards the changes.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (document_.isModified() &&
      message(QStringLiteral("警告"), QStringLiteral("このまま終了すると、変更は破棄されます."),
              toolkit::MessageIcon::Warning,
              toolkit::MessageButtons::OkCancel) == toolkit::MessageAnswer::Cancel) {
    event->ignore();
    return;
  }
  event->accept();
  // Emitted only for a close the user confirmed, after the event is accepted.
  emit closedByUser();
}

// Returns the first checked item's index plus one, e.g. the third item gives 3. When none is
// checked it returns 0.
std::int16_t MainWindow::GetZoomRatio() const {
  for (int i = 0; i < static_cast<int>(mnuVisible_Zoom_Ratio.size()); ++i) {
    if (mnuVisible_Zoom_Ratio[i]->isChecked()) return static_cast<std::int16_t>(i + 1);
  }
  return 0;
}

void MainWindow::setDebugMode(bool on) {
  // Hides the menu's entry on the menu bar; the menu and its actions still exist.
  mnuTEST->menuAction()->setVisible(on);
}

int MainWindow::actionableRow() const {
  // Checked before asking the view, so an empty document never reaches entry().
  if (document_.count() == 0) return -1;
  const int row = partList->selectedRow();
  // A selected entry with an empty name counts as no selection.
  if (row < 0 || document_.entry(row).name.empty()) return -1;
  return row;
}

void MainWindow::showDocumentState() {
  // An untitled document is shown as 名称未設定.lib.
  const QString filePart = document_.file().empty() ? QStringLiteral("名称未設定.lib")
                                                    : QString::fromStdU16String(document_.file());
  // "[*]" in a window title is where Qt shows "*" while the window is modified; doubled it stands
  // for itself.
  QString shown = filePart;
  // For a file "a[*].lib" the title gets "a[*][*].lib[*]". Qt shows this as "a[*].lib", with "*"
  // after it while the window is modified.
  setWindowTitle(kAppInfo.title + QStringLiteral(" - ") +
                 shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")) +
                 QStringLiteral("[*]"));
  setWindowModified(document_.isModified());
  // Same rule as mnuFile_Main_AboutToShow, so the Save shortcut also follows the document's state
  // between menu openings.
  mnuFile_Save->setEnabled(document_.isModified());
  updateUndoCommands();
}

bool MainWindow::applyChange(libcore::Command command, const QString& refusedText) {
  // The document applies or refuses the command itself; the window only reports the outcome.
  const libcore::Refusal refusal = document_.apply(std::move(command));
  // True lets callers such as add and rename go on to show the changed part.
  if (!refusal.refused()) return true;
  desktop_.messageBox(this, {QStringLiteral("ｴﾗｰ"), refusedText, toolkit::MessageIcon::Error,
                             toolkit::MessageButtons::Ok, refusalCause(refusal)});
  return false;
}

// Shorthand for a message box with no detail text, owned by this window.
toolkit::MessageAnswer MainWindow::message(const QString& title, const QString& text,
                                           toolkit::MessageIcon icon,
                                           toolkit::MessageButtons buttons) {
  return desktop_.messageBox(this, {title, text, icon, buttons});
}

}  // namespace partshelf
