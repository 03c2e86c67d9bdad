#pragma once
// Find a part in partshelf1: 検索(&F) in the Library menu (Ctrl+F) opens the search bar above the
// name list, and typing shows only the names that contain the text, the first of them chosen. The
// name list itself keeps every name (the dialogs read it and the commands act on its selection), so
// the narrowed names show in a second list laid over it while the search lasts. Choosing a name
// there selects it in the name list; a double click and the right button act as they do on the name
// list. Esc ends the search.
#include <QObject>
#include <QPointer>

class ClassicMainWindow;
class QListView;
class QListWidget;

namespace toolkit {
class NameFilterModel;
class SearchBar;
}  // namespace toolkit

class NameSearch final : public QObject {
 public:
  explicit NameSearch(ClassicMainWindow& window);

  toolkit::SearchBar& bar() { return *bar_; }
  // The list of the names found, shown over the name list while searching.
  QListView& foundList() { return *found_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void search(const QString& text);
  void end();
  void selectInNameList(const QModelIndex& found);

  // The name list's widgets are held on their own: they go before this while the window closes,
  // and the events of their end still pass the event filter.
  QListWidget* names_;
  toolkit::SearchBar* bar_;
  toolkit::NameFilterModel* filter_;
  QPointer<QListView> found_;
  QObject* foundViewport_;
};
