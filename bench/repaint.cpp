/*
 * Waits for widgets to repaint. Each widget gets a PaintWatcher event filter and an update
 * request, then events are handled until every watcher has seen a paint event. untilPainted and
 * untilListsPainted both go through untilAllPainted, and the watchers remove their filters when it
 * returns.
 */
#include "repaint.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <memory>
#include <vector>

#include "measure.h"

namespace bench {
namespace {

// Notes when a widget receives a paint event.
class PaintWatcher final : public QObject {
 public:
  explicit PaintWatcher(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
  ~PaintWatcher() override { widget_->removeEventFilter(this); }
  PaintWatcher(const PaintWatcher&) = delete;
  PaintWatcher& operator=(const PaintWatcher&) = delete;

  bool painted() const { return painted_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted_ = true;
    // Returning false lets the paint event still reach the widget.
    return false;
  }

 private:
  QWidget* widget_;
  bool painted_ = false;
};

void untilAllPainted(const std::vector<QWidget*>& widgets) {
  std::vector<std::unique_ptr<PaintWatcher>> watchers;
  for (QWidget* widget : widgets) {
    watchers.push_back(std::make_unique<PaintWatcher>(widget));
    widget->update();
  }
  // One ten-second guard covers all the widgets together, not each one.
  QElapsedTimer guard;
  guard.start();
  for (const auto& watcher : watchers) {
    while (!watcher->painted()) {
      // Throws through require once ten seconds have passed without every paint.
      require(guard.elapsed() < 10000, "the window was not painted");
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
  }
}

}  // namespace

void untilPainted(QWidget& widget) {
  untilAllPainted({&widget});
}

void settle() {
  QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}

void untilListsPainted(QWidget& window) {
  std::vector<QWidget*> lists;
  for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
    // A list covered by another gets no paint events.
    if (view->isVisible() && !view->viewport()->visibleRegion().isEmpty())
      lists.push_back(view->viewport());
  }
  // Fails rather than waiting on nothing when every list is hidden or covered.
  require(!lists.empty(), "the window shows no list");
  untilAllPainted(lists);
}

}  // namespace bench
