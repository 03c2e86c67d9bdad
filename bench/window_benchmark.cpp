// partshelf-bench-window: partshelf's icon list (its own model and view) with a 32,767-part
// library, on Qt's offscreen platform, against painting the same list empty.
//   partshelf-bench-window [--repetitions N]
// Prints one tab-separated row per figure (see measure.h).
#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "generated_library.h"
#include "libcore/document.h"
#include "libcore/library_reader.h"
#include "libcore/preview_cache.h"
#include "measure.h"
#include "part_list_model.h"
#include "part_list_view.h"
#include "preview/draw_failure.h"
#include "preview/part_preview.h"
#include "toolkit/app.h"
#include "toolkit/name_filter_model.h"
#include "toolkit/text.h"
#include "workspace.h"

namespace {

using bench::Medians;
using bench::require;
using bench::Task;

constexpr int kMostParts = 32767;
// The client area the main window opens with, which the list fills.
constexpr int kClientWidthTwips = 10665;
constexpr int kClientHeightTwips = 6945;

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
    return false;
  }

 private:
  QWidget* widget_;
  bool painted_ = false;
};

// Handles events until the list's viewport has painted itself once: what a user waits for after
// the list changed. Pending layouts run on the way.
void untilPainted(QListView& view) {
  const PaintWatcher watcher(view.viewport());
  view.viewport()->update();
  QElapsedTimer guard;
  guard.start();
  while (!watcher.painted()) {
    require(guard.elapsed() < 10000, "the list was not painted");
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
}

class ListBench {
 public:
  ListBench(const std::u16string& library, int repetitions)
      : library_(library), repetitions_(repetitions), model_(parts_, previews_) {
    view_.setModel(&model_);
    view_.resize(toolkit::twipsToPixels(kClientWidthTwips, &view_),
                 toolkit::twipsToPixels(kClientHeightTwips, &view_));
    view_.show();
    untilPainted(view_);
  }

  void run() {
    const Medians first =
        bench::medianSeconds(repetitions_, {[this] { untilPainted(view_); }, [this] { read(); }},
                             emptyList(), bench::Clock::Processor);
    printRow("Window: first paint after reading 32,767 parts", first);

    const Medians scroll = bench::medianSeconds(repetitions_,
                                                {[this] {
                                                   view_.scrollToBottom();
                                                   untilPainted(view_);
                                                 },
                                                 [this] {
                                                   if (parts_.count() == 0) read();
                                                   view_.scrollToTop();
                                                   untilPainted(view_);
                                                 }},
                                                emptyList(), bench::Clock::Processor);
    printRow("Window: scroll from top to bottom", scroll);

    narrowing();
    pageByPage();
    memory();
  }

 private:
  // Reads the library as the open command does, the list following through its model.
  void read() {
    const auto report = libcore::readLibraryFile(parts_, library_, previews_, {});
    require(report.outcome == libcore::ReadOutcome::Read && parts_.count() == kMostParts &&
                model_.rowCount() == kMostParts,
            "the library did not read into the list");
  }

  // The floor: the same list, empty, painted again.
  Task emptyList() {
    return {[this] { untilPainted(view_); },
            [this] {
              parts_.clear();
              untilPainted(view_);
            }};
  }

  static void printRow(std::string_view benchmark, const Medians& times) {
    const double workMs = (times.measured - times.floor) * 1000;
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%.2f×", times.measured / times.floor);
    char target[64];
    std::snprintf(target, sizeof target, "≤ empty + 100 ms (+%.1f ms)", workMs);
    bench::printRow(benchmark, bench::milliseconds(times.measured),
                    bench::milliseconds(times.floor) + " empty list", ratio, target,
                    workMs <= 100 ? "pass" : "FAIL");
  }

  // One keystroke in the search bar: the list narrowed from every part to those whose names hold
  // the text, painted. The filter folds the names once when a search begins; a keystroke folds
  // only the text.
  void narrowing() {
    if (parts_.count() == 0) read();
    toolkit::NameFilterModel filter;
    filter.setSourceModel(&model_);
    view_.setModel(&filter);
    untilPainted(view_);
    const auto typed = [&](const char* text) {
      return [&filter, text] { filter.setSearchText(QString::fromUtf8(text)); };
    };
    typed("s")();
    require(filter.rowCount() > 0 && filter.rowCount() < kMostParts,
            "the search did not narrow the list");
    // The floor empties the list; each keystroke starts from the whole library again.
    const auto from = [&](const char* text) {
      return [this, typed, text] {
        if (parts_.count() == 0) read();
        typed(text)();
        untilPainted(view_);
      };
    };
    const Medians first = bench::medianSeconds(repetitions_,
                                               {[&] {
                                                  typed("s")();
                                                  untilPainted(view_);
                                                },
                                                from("")},
                                               emptyList(), bench::Clock::Processor);
    printKeystrokeRow("Search: first letter typed over 32,767 parts", first);
    const Medians next = bench::medianSeconds(repetitions_,
                                              {[&] {
                                                 typed("so")();
                                                 untilPainted(view_);
                                               },
                                               from("s")},
                                              emptyList(), bench::Clock::Processor);
    printKeystrokeRow("Search: second letter typed", next);
    view_.setModel(&model_);
  }

  // A keystroke is to show its result within one frame (60 per second).
  static void printKeystrokeRow(std::string_view benchmark, const Medians& times) {
    const double workMs = (times.measured - times.floor) * 1000;
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%.2f×", times.measured / times.floor);
    char target[64];
    std::snprintf(target, sizeof target, "≤ empty + 16 ms (+%.1f ms)", workMs);
    bench::printRow(benchmark, bench::milliseconds(times.measured),
                    bench::milliseconds(times.floor) + " empty list", ratio, target,
                    workMs <= 16 ? "pass" : "FAIL");
  }

  // Every page of the list painted in turn, each icon drawn from its stored preview when it
  // first shows: what scrolling through the whole library with the scroll bar costs.
  void pageByPage() {
    if (parts_.count() == 0) read();
    view_.scrollToTop();
    untilPainted(view_);
    QScrollBar* bar = view_.verticalScrollBar();
    // The list lays its items out after the paint that follows a reset; the scroll bar gets its
    // range then.
    QElapsedTimer guard;
    guard.start();
    while (bar->maximum() == 0) {
      require(guard.elapsed() < 10000, "the list was not laid out");
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    int pages = 0;
    double seconds = 0;
    while (bar->value() < bar->maximum()) {
      const double start = bench::processorSeconds();
      bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
      untilPainted(view_);
      seconds += bench::processorSeconds() - start;
      ++pages;
    }
    char figure[64];
    std::snprintf(figure, sizeof figure, "%d pages, %.2f ms a page", pages, seconds * 1000 / pages);
    bench::printRow("  every page in turn, top to bottom", bench::milliseconds(seconds), "", "", "",
                    "info");
    bench::printRow("  a page", figure, "", "", "", "info");
  }

  void memory() const {
    const double peakMib = static_cast<double>(bench::statusKib("VmHWM")) / 1024.0;
    char figure[64];
    std::snprintf(figure, sizeof figure, "%.1f MiB peak", peakMib);
    bench::printRow("  memory of this process (Qt, the list, the library)", figure, "", "", "",
                    "info");
  }

  std::u16string library_;
  int repetitions_;
  libcore::Document parts_{preview::checkPartData};
  libcore::PreviewCache previews_{parts_, preview::drawPartPreview};
  partshelf::PartListModel model_;
  partshelf::PartListView view_;
};

int usage() {
  std::fprintf(stderr, "usage: partshelf-bench-window [--repetitions N]\n");
  return 2;
}

int run(int argc, char** argv) {
  int repetitions = 5;
  for (int arg = 1; arg < argc; ++arg) {
    if (std::string_view(argv[arg]) == "--repetitions" && arg + 1 < argc) {
      repetitions = std::max(1, std::atoi(argv[++arg]));
    } else {
      return usage();
    }
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  const bench::Workspace workspace;
  const auto library =
      workspace.write("library.lib", bench::versionTwoLibrary(bench::generateParts(kMostParts)));
  ListBench(toolkit::textFromPath(library), repetitions).run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return bench::runReportingFailure("partshelf-bench-window", run, argc, argv);
}
