#pragma once
// Paints the icon list's items: each as large as its grid cell whatever its name, so that the
// list lays out from one size and names are cut only where they pass the cell; and each preview
// scaled by whole pixels (nearest neighbour), so that it stays sharp on a scaled screen instead
// of being blurred by smooth scaling.
#include <QStyledItemDelegate>

class QListView;

namespace partshelf {

class PartTileDelegate final : public QStyledItemDelegate {
 public:
  explicit PartTileDelegate(QListView* view);

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  static constexpr int kCellPadding = 4;
  QListView* view_;
};

}  // namespace partshelf
