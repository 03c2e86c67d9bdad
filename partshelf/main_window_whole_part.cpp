// The View menu's choice between the two ways a tile shows its part: the fixed-scale sketch at
// the preview ratio, or the whole part scaled to fit the tile. Beside the ratio menu, which has
// nothing to say while tiles show whole parts; remembered between runs.
#include <QMenu>

#include "main_window.h"
#include "preview/whole_part_preview.h"
#include "view_settings.h"

namespace partshelf {
namespace {

preview::TileStyle tileStyle(bool whole) {
  return whole ? preview::TileStyle::WholePart : preview::TileStyle::FixedScale;
}

}  // namespace

libcore::PreviewDrawer MainWindow::tileDrawer() const {
  return preview::tileDrawer(tileStyle(mnuVisible_WholePart->isChecked()));
}

void MainWindow::createWholePartView() {
  mnuVisible_WholePart = mnuVisible_Main->addAction(QStringLiteral("全体表示(&W)"));
  mnuVisible_WholePart->setObjectName(QStringLiteral("mnuVisible_WholePart"));
  mnuVisible_WholePart->setCheckable(true);
  const bool whole = wholePartTiles();
  mnuVisible_WholePart->setChecked(whole);
  mnuVisible_Zoom->menuAction()->setEnabled(!whole);
  previews_.setDrawer(tileDrawer());

  connect(mnuVisible_WholePart, &QAction::triggered, this, [this](bool on) {
    setWholePartTiles(on);
    mnuVisible_Zoom->menuAction()->setEnabled(!on);
    // How the tiles look is a view setting: the document stays as it is.
    previews_.setDrawer(tileDrawer());
    RebuildPreviews();
  });
}

}  // namespace partshelf
