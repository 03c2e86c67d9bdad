#include "part_list_view.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "part_tile_delegate.h"
#include "toolkit/preview_image.h"

namespace partshelf {

PartListView::PartListView(QWidget* parent) : QListView(parent) {
  setViewMode(QListView::IconMode);
  setMovement(QListView::Static);
  setResizeMode(QListView::Adjust);
  // One size for every item: a list of 32,767 parts lays out without asking each for its size.
  setUniformItemSizes(true);
  setIconSize({toolkit::kPreviewSize, toolkit::kPreviewSize});
  setGridSize({toolkit::kPreviewSize + 48, toolkit::kPreviewSize + 3 * fontMetrics().height()});
  setItemDelegate(new PartTileDelegate(this));
  setTextElideMode(Qt::ElideRight);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setDragEnabled(true);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::CopyAction);
  setDropIndicatorShown(false);
}

int PartListView::selectedRow() const {
  const QModelIndexList selected =
      selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList{};
  return selected.isEmpty() ? -1 : selected.first().row();
}

void PartListView::keyReleaseEvent(QKeyEvent* event) {
  // A held key repeats as release and press pairs; only the real release counts.
  if (!event->isAutoRepeat()) {
    switch (event->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
        emit enterReleased();
        return;
      case Qt::Key_Delete:
        emit deleteReleased();
        return;
      default:
        break;
    }
  }
  QListView::keyReleaseEvent(event);
}

void PartListView::mousePressEvent(QMouseEvent* event) {
  // The list selects the item under a right click itself before the menu pops up.
  QListView::mousePressEvent(event);
  if (event->button() == Qt::RightButton && event->buttons() == Qt::RightButton) {
    emit rightButtonPressed(event->globalPosition().toPoint());
  }
}

void PartListView::startDrag(Qt::DropActions supportedActions) {
  QAbstractItemView::startDrag(supportedActions);
}

void PartListView::dragMoveEvent(QDragMoveEvent* event) {
  QAbstractItemView::dragMoveEvent(event);
}

void PartListView::dropEvent(QDropEvent* event) {
  QAbstractItemView::dropEvent(event);
}

}  // namespace partshelf
