// The preview pane of the main window: a dock beside the list, switched in the View menu below
// the existing items, closed by default and remembered between runs.
#include <QDockWidget>
#include <QMenu>

#include "main_window.h"
#include "part_list_model.h"
#include "part_list_view.h"
#include "preview_pane.h"
#include "view_settings.h"

namespace partshelf {

void MainWindow::createPreviewPane() {
  previewDock = new QDockWidget(QStringLiteral("部品プレビュー"), this);
  previewDock->setObjectName(QStringLiteral("previewDock"));
  // Only the menu item opens and closes it, so that the remembered state is the user's choice.
  previewDock->setFeatures(QDockWidget::DockWidgetMovable);
  previewPane = new PreviewPane(document_.parts(), previews_, *model_, *partList->selectionModel(),
                                previewDock);
  previewDock->setWidget(previewPane);
  addDockWidget(Qt::RightDockWidgetArea, previewDock);

  mnuVisible_PreviewPane = mnuVisible_Main->addAction(QStringLiteral("部品プレビュー(&P)"));
  mnuVisible_PreviewPane->setObjectName(QStringLiteral("mnuVisible_PreviewPane"));
  mnuVisible_PreviewPane->setCheckable(true);
  const bool shown = previewPaneShown();
  mnuVisible_PreviewPane->setChecked(shown);
  previewDock->setVisible(shown);
  connect(mnuVisible_PreviewPane, &QAction::triggered, this, [this](bool on) {
    previewDock->setVisible(on);
    setPreviewPaneShown(on);
  });
}

}  // namespace partshelf
