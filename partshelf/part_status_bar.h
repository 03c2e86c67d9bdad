#pragma once
// The status bar of the main window: how many parts the library holds (and how many of them match
// while a search narrows the list), and the selected part's name with the size of its drawing.
#include <QObject>

class QLabel;

namespace partshelf {

class MainWindow;

class PartStatusBar final : public QObject {
 public:
  explicit PartStatusBar(MainWindow& window);

 private:
  void showCount();
  void showSelected();

  MainWindow& window_;
  QLabel* count_;
  QLabel* selected_;
};

}  // namespace partshelf
