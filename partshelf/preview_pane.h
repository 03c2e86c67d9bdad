#pragma once
// The preview pane beside the list: the selected part drawn at its real size, fitted to the pane,
// with a grid in the part's units and its origin marked. The wheel zooms about the pointer, a
// drag with the left button pans, a double-click fits the part again. It follows the list's
// selection and the collection's changes as the list model reports them.
#include <QWidget>
#include <span>
#include <vector>

#include "libcore/part_collection.h"
#include "libcore/preview_cache.h"
#include "preview/draw_item.h"
#include "preview/pane_geometry.h"

class QAbstractItemModel;
class QItemSelectionModel;

namespace partshelf {

class PreviewPane final : public QWidget {
  Q_OBJECT

 public:
  PreviewPane(const libcore::PartCollection& parts, const libcore::PreviewCache& previews,
              QAbstractItemModel& model, QItemSelectionModel& selection, QWidget* parent = nullptr);

  // The row shown, -1 for none.
  int row() const { return row_; }
  // The items drawn: those of the shown part's data, none when it does not draw.
  std::span<const preview::DrawItem> items() const { return items_; }
  const preview::PaneView& view() const { return view_; }

  QSize sizeHint() const override { return {320, 320}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // Shows the selected row afresh, fitted.
  void followSelection();
  // Reads the shown part's data again; fits it when asked.
  void load(int row, bool fit);
  void fit();

  const libcore::PartCollection& parts_;
  const libcore::PreviewCache& previews_;
  QItemSelectionModel& selection_;
  int row_ = -1;
  std::vector<preview::DrawItem> items_;
  preview::PartExtent extent_;
  // Why the shown part does not draw, "" when it does.
  QString problem_;
  preview::PaneView view_;
  QPointF dragFrom_;
  bool fitted_ = false;
};

}  // namespace partshelf
