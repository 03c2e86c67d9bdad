#include "part_list_view.h"

#include <QAbstractProxyModel>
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
  if (selected.isEmpty()) return -1;
  if (const auto* filter = qobject_cast<const QAbstractProxyModel*>(model()))
    return filter->mapToSource(selected.first()).row();
  return selected.first().row();
}

bool PartListView::showRow(int row) {
  QModelIndex index;
  if (const auto* filter = qobject_cast<const QAbstractProxyModel*>(model()))
    index = filter->mapFromSource(filter->sourceModel()->index(row, 0));
  else if (model())
    index = model()->index(row, 0);
  if (!index.isValid()) return false;
  setCurrentIndex(index);
  scrollTo(index);
  return true;
}

void PartListView::keyPressEvent(QKeyEvent* event) {
  // A key held down in a dialog goes on repeating here once the dialog has closed, as release
  // and press pairs of one time stamp each. Qt does not mark every such pair as repeated, but a
  // real press never comes at the very time of the release before it. (Key events made by a
  // program rather than the window system carry no time at all.)
  const bool repeated =
      event->isAutoRepeat() || (event->timestamp() != 0 && event->key() == lastRelease_.key &&
                                event->timestamp() == lastRelease_.time);
  if (!repeated) keysPressedHere_.insert(event->key());
  QListView::keyPressEvent(event);
}

void PartListView::keyReleaseEvent(QKeyEvent* event) {
  lastRelease_ = {event->key(), event->timestamp()};
  if (!event->isAutoRepeat() && keysPressedHere_.remove(event->key())) {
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

void PartListView::focusOutEvent(QFocusEvent* event) {
  // A key still down when the focus leaves belongs to whatever took the focus.
  keysPressedHere_.clear();
  QListView::focusOutEvent(event);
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
