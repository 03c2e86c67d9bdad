#pragma once
// The search field over a window's list: a bar above the central widget, hidden until Ctrl+F.
// Typing reports the text; Esc clears the field and hides the bar. While hidden it takes no room,
// so the list fills the window as before.
#include <QToolBar>

class QLineEdit;
class QMainWindow;

namespace toolkit {

class SearchBar final : public QToolBar {
  Q_OBJECT

 public:
  // Adds the bar to the window's top edge, with Ctrl+F to open it.
  explicit SearchBar(QMainWindow& window);

  QLineEdit* field() const { return field_; }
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
  QLineEdit* field_;
};

}  // namespace toolkit
