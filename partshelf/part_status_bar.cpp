/*
 * Keeps two status bar labels current. The count follows the list model's row and reset signals
 * and the search's matchesChanged; the selected part follows the preview pane's readoutChanged,
 * reading the pane's row and size text rather than the selection. Both are filled once here,
 * before any signal arrives.
 */
#include "part_status_bar.h"

#include <QLabel>
#include <QStatusBar>

#include "main_window.h"
#include "part_list_model.h"
#include "part_search.h"
#include "preview_pane.h"
#include "toolkit/search_bar.h"

namespace partshelf {

PartStatusBar::PartStatusBar(MainWindow& window)
    : QObject(&window), window_(window), count_(new QLabel), selected_(new QLabel) {
  count_->setObjectName(QStringLiteral("statusPartCount"));
  selected_->setObjectName(QStringLiteral("statusSelectedPart"));
  // Room between the count and the part, which the bar would set close together.
  count_->setContentsMargins(0, 0, 16, 0);
  QStatusBar* bar = window.statusBar();
  bar->setObjectName(QStringLiteral("statusBar"));
  bar->addWidget(count_);
  // Stretch 1 gives the part label the rest of the bar, while the count keeps its own width.
  bar->addWidget(selected_, 1);

  PartListModel& model = window.model();
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
    connect(&model, signal, this, &PartStatusBar::showCount);
  }
  connect(&model, &QAbstractItemModel::modelReset, this, &PartStatusBar::showCount);
  connect(window.search, &PartSearch::matchesChanged, this, &PartStatusBar::showCount);
  // The preview pane follows the selection whether it is open or not, and measures the part.
  connect(window.previewPane, &PreviewPane::readoutChanged, this, &PartStatusBar::showSelected);
  showCount();
  showSelected();
}

void PartStatusBar::showCount() {
  const int all = window_.model().rowCount();
  // While searching, the matches are paired with the whole collection, for example
  // matchCountText(3, 120) for 3 of 120 parts.
  if (window_.search->searching()) {
    count_->setText(QStringLiteral("一致 ") +
                    toolkit::matchCountText(window_.search->matches(), all));
  } else {
    count_->setText(QStringLiteral("部品数 ") + toolkit::countText(all));
  }
}

void PartStatusBar::showSelected() {
  const PreviewPane& pane = *window_.previewPane;
  // Row -1 means the pane shows no part.
  if (pane.row() < 0) {
    selected_->clear();
    return;
  }
  const QString name = window_.model().index(pane.row()).data().toString();
  const QString size = pane.sizeText();
  // An empty size means the part does not draw, so only its name shows.
  selected_->setText(size.isEmpty() ? name : name + QStringLiteral("    ") + size);
}

}  // namespace partshelf
