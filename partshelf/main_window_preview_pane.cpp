// The preview pane of the main window: a dock beside the list, switched in the View menu below
// the existing items, closed by default and remembered between runs. Under the picture a line
// reads out the part's size and the pointer's position.
#include <QBoxLayout>
#include <QDockWidget>
#include <QLabel>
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
  auto* panel = new QWidget(previewDock);
  previewPane =
      new PreviewPane(document_.parts(), previews_, *model_, *partList->selectionModel(), panel);
  auto* size = new QLabel(panel);
  size->setObjectName(QStringLiteral("previewSize"));
  auto* pointer = new QLabel(panel);
  pointer->setObjectName(QStringLiteral("previewPointer"));
  for (QLabel* label : {size, pointer}) {
    // The readout never makes the pane wider than the user made it.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Always a line high, so that the picture keeps its size whatever the readout says.
    label->setMinimumHeight(label->fontMetrics().height());
  }
  pointer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  auto* readout = new QHBoxLayout;
  readout->setContentsMargins(6, 2, 6, 2);
  readout->addWidget(size, 1);
  readout->addWidget(pointer, 1);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(previewPane, 1);
  column->addLayout(readout);
  connect(previewPane, &PreviewPane::readoutChanged, this, [this, size, pointer] {
    size->setText(previewPane->sizeText());
    pointer->setText(previewPane->pointerText());
  });
  previewDock->setWidget(panel);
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
