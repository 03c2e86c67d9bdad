/*
 * Paints list items at one size taken from the view's grid. The style draws the background,
 * selection and name with the icon removed, and then the part's picture is drawn unsmoothed into
 * the decoration space the style reserved.
 */
#include "part_tile_delegate.h"

#include <QApplication>
#include <QListView>
#include <QPainter>

namespace partshelf {

PartTileDelegate::PartTileDelegate(QListView* view) : QStyledItemDelegate(view), view_(view) {}

QSize PartTileDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
  // Each item takes its grid cell less 4 pixels, whatever its text: a 100 × 120 grid gives 96 ×
  // 116.
  return view_->gridSize() - QSize(kCellPadding, kCellPadding);
}

void PartTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  const QImage tile = index.data(Qt::DecorationRole).value<QImage>();
  // The style lays the item out with room for the picture but draws no icon: the picture is
  // drawn below, unsmoothed.
  opt.icon = QIcon();
  const QWidget* widget = opt.widget;
  const QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
  // A part with no picture keeps just the styled item.
  if (tile.isNull()) return;
  const QRect room = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, widget);
  QRect target(QPoint(), opt.decorationSize);
  // A picture of decorationSize is centred in the reserved space.
  target.moveCenter(room.center());
  painter->save();
  painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter->drawImage(target, tile);
  painter->restore();
}

}  // namespace partshelf
