#pragma once
// What the empty icon list says, instead of showing a blank area: how to open a library or add a
// part. Shown in the middle of the list while the library holds no part; a search that finds
// nothing leaves the list empty without it.
#include <QLabel>

class QAbstractItemModel;
class QAbstractItemView;

namespace partshelf {

class EmptyListHint final : public QLabel {
 public:
  // Over the view's viewport; `parts` is the whole library, whatever the view shows.
  EmptyListHint(QAbstractItemView& view, const QAbstractItemModel& parts);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow();
  void centre();

  const QAbstractItemModel& parts_;
};

}  // namespace partshelf
