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

void MainWindow::createWholePartView() {
  mnuVisible_WholePart = mnuVisible_Main->addAction(QStringLiteral("全体表示(&W)"));
  mnuVisible_WholePart->setObjectName(QStringLiteral("mnuVisible_WholePart"));
  mnuVisible_WholePart->setCheckable(true);
  const bool whole = wholePartTiles();
  mnuVisible_WholePart->setChecked(whole);
  mnuVisible_Zoom->menuAction()->setEnabled(!whole);
  parts_.setDrawer(preview::tileDrawer(tileStyle(whole)));

  connect(mnuVisible_WholePart, &QAction::triggered, this, [this](bool on) {
    setWholePartTiles(on);
    mnuVisible_Zoom->menuAction()->setEnabled(!on);
    parts_.setDrawer(preview::tileDrawer(tileStyle(on)));
    // How the tiles look is no change of the library.
    const bool modified = parts_.isModified();
    RebuildPreviews();
    parts_.setModified(modified);
  });
}

}  // namespace partshelf
