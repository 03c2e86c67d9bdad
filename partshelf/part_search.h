#pragma once
// Find a part: 検索(&F) in the Parts menu (Ctrl+F) opens the search bar above the icon list, and
// the list then shows only the parts whose names contain the typed text, the first of them
// selected. While the bar is open the list looks at the parts
// through a filter; closing it (Esc) puts the list back on the whole collection, keeping the
// selected part. Commands keep acting on collection rows (PartListView maps them), and the
// list's own selection model keeps telling the collection row selected.
#include <QObject>

class QAbstractItemModel;
class QItemSelectionModel;

namespace toolkit {
class NameFilterModel;
class SearchBar;
}  // namespace toolkit

namespace partshelf {

class MainWindow;

class PartSearch final : public QObject {
  Q_OBJECT

 public:
  explicit PartSearch(MainWindow& window);

  toolkit::SearchBar& bar() { return *bar_; }
  // Selects the part at this collection row and scrolls it into view, ending a search that
  // hides it.
  void showPart(int row);
  // Whether a text narrows the list, and how many parts it shows then.
  bool searching() const;
  int matches() const;

 signals:
  // The answers of searching() or matches() may have changed.
  void matchesChanged();

 private:
  void begin();
  void end();
  void setListModel(QAbstractItemModel* model);
  // Mirrors the filtered list's selection into the list's own selection model.
  void followFilteredSelection();

  MainWindow& window_;
  toolkit::SearchBar* bar_;
  toolkit::NameFilterModel* filter_;
  // The selection model the list was made with, over the collection's rows: others (the preview
  // pane) follow it, so it stays, and follows the filtered list while a search lasts.
  QItemSelectionModel* collectionSelection_;
};

}  // namespace partshelf
