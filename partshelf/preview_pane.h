#pragma once
// The preview pane beside the list: the selected part drawn at its real size, fitted to the pane,
// with a grid in the part's units (its spacing written in a corner) and its origin marked. The
// wheel zooms about the pointer, a drag with the left button pans, a double-click fits the part
// again; with the focus in the pane, + and - zoom about its middle and 0 fits. It reads out the
// part's size and the pointer's position in the part's units. It follows the list's selection
// and the collection's changes as the list model reports them.
#include <QWidget>
#include <optional>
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
  // The width and height of the shown part's drawing, marks and line widths included, in its
  // units: "120 × 80 単位". Empty when no part is shown or it does not draw.
  QString sizeText() const;
  // The part point under the pointer, "X 12.5, Y -3", as many decimals as the zoom makes
  // meaningful. Empty when the pointer is not over the pane or no part is shown.
  QString pointerText() const;
  // The spacing of the grid lines drawn, written in the picture's corner: "格子 10 単位".
  QString gridText() const;

  QSize sizeHint() const override { return {320, 320}; }

 signals:
  // What sizeText() or pointerText() say may have changed.
  void readoutChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Shows the selected row afresh, fitted.
  void followSelection();
  // Reads the shown part's data again; fits it when asked.
  void load(int row, bool fit);
  void fit();
  // The grid spacing in part units at the current zoom.
  double gridStep() const;
  // Repaints and tells the readout.
  void changed();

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
  // Where the pointer is over the pane, in pane pixels.
  std::optional<QPointF> pointer_;
  bool fitted_ = false;
};

}  // namespace partshelf
