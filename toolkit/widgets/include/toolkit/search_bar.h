#pragma once
// The search field over a window's list: a bar above the central widget, hidden until 検索(&F)
// (Ctrl+F) in one of the window's menus opens it. Typing reports the text, and the count of
// matches shows beside the field. Down and Enter move into the list of matches, each new text
// selects its first match, and Esc (in the field or in the matches) clears the field and hides
// the bar. While hidden it takes no room, so the list fills the window as before.
#include <QPointer>
#include <QToolBar>

class QAbstractItemView;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;

namespace toolkit {

class NameFilterModel;

// A count grouped by thousands: "32,767".
QString countText(int count);
// "shown / total" so grouped: "12 / 32,767".
QString matchCountText(int shown, int total);

class SearchBar final : public QToolBar {
  Q_OBJECT

 public:
  // Adds the bar to the window's top edge, and a separator and the item 検索(&F) with Ctrl+F at
  // the end of the menu, under these object names.
  SearchBar(QMainWindow& window, QMenu& menu, const QString& lineName, const QString& itemName);

  QLineEdit* field() const { return field_; }
  // The count of matches beside the field; empty while the field is.
  QLabel* countLabel() const { return count_; }
  QAction* findItem() const { return findItem_; }
  // The list that shows the matches of `filter` while a text is typed.
  void setResults(QAbstractItemView& view, const NameFilterModel& filter);
  // Shows the bar and puts the focus in the field, its text selected.
  void open();
  // Clears the field and hides the bar.
  void close();

 signals:
  void textChanged(const QString& text);
  // The bar was closed: the search is over, the list may take the focus back.
  void closed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void search(const QString& text);
  void selectFirstMatch();
  // Gives the matches the focus, with a match chosen; false when there is none to move to.
  bool enterResults();
  void showCount();

  QLineEdit* field_;
  QLabel* count_;
  QAction* findItem_;
  QPointer<QAbstractItemView> results_;
  const NameFilterModel* filter_ = nullptr;
};

}  // namespace toolkit
