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
#include "repaint.h"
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

class ListBench {
 public:
  ListBench(const std::u16string& library, int repetitions)
      : library_(library), repetitions_(repetitions), model_(parts_, previews_) {
    view_.setModel(&model_);
    view_.resize(toolkit::twipsToPixels(kClientWidthTwips, &view_),
                 toolkit::twipsToPixels(kClientHeightTwips, &view_));
    view_.show();
    bench::untilPainted(*view_.viewport());
  }

  void run() {
    const Medians first = bench::medianSeconds(repetitions_,
                                               {[this] { untilListed(); },
                                                [this] {
                                                  bench::settle();
                                                  read();
                                                }},
                                               emptyList(), bench::Clock::Processor);
    bench::printMarginRow("Window: first paint after reading 32,767 parts", first, "empty list",
                          "empty", 100);

    const Medians scroll = bench::medianSeconds(repetitions_,
                                                {[this] {
                                                   view_.scrollToBottom();
                                                   bench::untilPainted(*view_.viewport());
                                                 },
                                                 [this] {
                                                   if (parts_.count() == 0) read();
                                                   view_.scrollToTop();
                                                   untilListed();
                                                   bench::settle();
                                                 }},
                                                emptyList(), bench::Clock::Processor);
    bench::printMarginRow("Window: scroll from top to bottom", scroll, "empty list", "empty", 100);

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

  // Handles events until the list shows the library read into it. The list lays its items out on a
  // timer after a reset, which may come before or after its first paint; the scroll bar gets its
  // range then. Until both have happened, the library is not on screen.
  void untilListed() {
    bench::untilPainted(*view_.viewport());
    QScrollBar* bar = view_.verticalScrollBar();
    if (bar->maximum() > 0) return;
    QElapsedTimer guard;
    guard.start();
    while (bar->maximum() == 0) {
      require(guard.elapsed() < 10000, "the list was not laid out");
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    bench::untilPainted(*view_.viewport());
  }

  // The floor: the same list, empty, painted again.
  Task emptyList() {
    return {[this] { bench::untilPainted(*view_.viewport()); },
            [this] {
              parts_.clear();
              bench::untilPainted(*view_.viewport());
              bench::settle();
            }};
  }

  // One keystroke in the search bar: the list narrowed from every part to those whose names hold
  // the text, painted. The filter folds the names once when a search begins; a keystroke folds
  // only the text.
  void narrowing() {
    if (parts_.count() == 0) read();
    toolkit::NameFilterModel filter;
    filter.setSourceModel(&model_);
    view_.setModel(&filter);
    bench::untilPainted(*view_.viewport());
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
        bench::untilPainted(*view_.viewport());
      };
    };
    const Medians first = bench::medianSeconds(repetitions_,
                                               {[&] {
                                                  typed("s")();
                                                  bench::untilPainted(*view_.viewport());
                                                },
                                                from("")},
                                               emptyList(), bench::Clock::Processor);
    // A keystroke is to show its result within one frame (60 per second).
    bench::printMarginRow("Search: first letter typed over 32,767 parts", first, "empty list",
                          "empty", 16);
    const Medians next = bench::medianSeconds(repetitions_,
                                              {[&] {
                                                 typed("so")();
                                                 bench::untilPainted(*view_.viewport());
                                               },
                                               from("s")},
                                              emptyList(), bench::Clock::Processor);
    bench::printMarginRow("Search: second letter typed", next, "empty list", "empty", 16);
    view_.setModel(&model_);
  }

  // Every page of the list painted in turn, each icon drawn from its stored preview when it
  // first shows: what scrolling through the whole library with the scroll bar costs.
  void pageByPage() {
    if (parts_.count() == 0) read();
    view_.scrollToTop();
    untilListed();
    QScrollBar* bar = view_.verticalScrollBar();
    int pages = 0;
    double seconds = 0;
    while (bar->value() < bar->maximum()) {
      const double start = bench::processorSeconds();
      bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
      bench::untilPainted(*view_.viewport());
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

int run(int argc, char** argv) {
  const std::optional<int> asked = bench::repetitionsFrom(argc, argv, "partshelf-bench-window");
  if (!asked) return 2;
  const int repetitions = *asked;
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
