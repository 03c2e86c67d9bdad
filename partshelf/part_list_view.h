#pragma once
// The icon list of the main window: 64 × 64 previews with their names, one selected at a time.
// It reports the keys and buttons the commands hang on; drags leave it through the model as
// copies, and drops anywhere in it go to the model.
#include <QListView>
#include <QSet>

namespace partshelf {

class PartListView final : public QListView {
  Q_OBJECT

 public:
  explicit PartListView(QWidget* parent = nullptr);

  // The row in the part collection of the selected entry, or -1 when nothing is selected. While
  // the list shows a filtered view, its rows are mapped back to the collection's.
  int selectedRow() const;
  // Selects the entry at this row of the collection and scrolls it into view; false when the
  // list does not show it.
  bool showRow(int row);

 signals:
  // Enter or Delete released, whatever modifiers are held, after its press reached the list.
  void enterReleased();
  void deleteReleased();
  // The right button alone pressed, at this point of the screen.
  void rightButtonPressed(const QPoint& globalPos);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  // The icon mode of QListView would move items around on a drag within the list itself; every
  // drag carries a copy of a part out, and every drop is a part arriving, so the plain item
  // view handling applies.
  void startDrag(Qt::DropActions supportedActions) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Keys pressed while the list had the focus and not released since. The Enter that confirms
  // a dialog or a menu item is pressed there, but its release comes to the list once the
  // dialog has closed; only a key whose press the list itself received may act on the part.
  QSet<int> keysPressedHere_;
  // The last key released here and when: a press of it at that very time is the key repeating.
  struct KeyRelease {
    int key = 0;
    quint64 time = 0;
  };
  KeyRelease lastRelease_;
};

}  // namespace partshelf
