// partshelf-bench-pane: the preview pane drawing the largest part a library can hold (10,000
// lands, lines and flashes, each at its own size) on Qt's offscreen platform, against drawing
// the same pane with a part of no items.
//   partshelf-bench-pane [--scale 1|2] [--repetitions N]
// --scale is the screen scale (QT_SCALE_FACTOR) the pane draws at. Prints one tab-separated row
// (see measure.h).
#include <QApplication>
#include <QImage>
#include <QItemSelectionModel>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "libcore/document.h"
#include "libcore/preview_cache.h"
#include "measure.h"
#include "part_list_model.h"
#include "preview/draw_failure.h"
#include "preview/draw_item.h"
#include "preview/part_preview.h"
#include "preview_pane.h"

namespace {

using bench::require;

// The pane as large as a dock beside the list commonly is.
constexpr int kPaneSize = 480;
// What a frame of a display at 60 Hz leaves for drawing.
constexpr double kTargetMs = 16;

// A 100 × 100 field of lands, flashes and lines of several sizes, in units of 0.1 mm.
std::u16string largestPart() {
  std::string data;
  for (int i = 0; i < preview::kDrawItemCapacity; ++i) {
    const int x = (i % 100) * 25;
    const int y = (i / 100) * 25;
    const std::string at = std::to_string(x) + ",Y=" + std::to_string(y);
    switch (i % 3) {
      case 0:
        data += "LAND:X=" + at + ",W=" + std::to_string(8 + i % 7) + ",H=12\r\n";
        break;
      case 1:
        data += "FLSH:X=" + at + ",A=10,B=" + std::to_string(6 + i % 5) + "\r\n";
        break;
      default:
        data += "LINE:X1=" + at + ",X2=" + std::to_string(x + 20) +
                ",Y2=" + std::to_string(y + 10) + ",W=" + std::to_string(1 + i % 4) + ",L=1\r\n";
        break;
    }
  }
  return {data.begin(), data.end()};
}

int usage() {
  std::fprintf(stderr, "usage: partshelf-bench-pane [--scale 1|2] [--repetitions N]\n");
  return 2;
}

int run(int argc, char** argv) {
  int repetitions = 5;
  int scale = 1;
  for (int arg = 1; arg < argc; ++arg) {
    if (std::string_view(argv[arg]) == "--repetitions" && arg + 1 < argc) {
      repetitions = std::max(1, std::atoi(argv[++arg]));
    } else if (std::string_view(argv[arg]) == "--scale" && arg + 1 < argc) {
      scale = std::clamp(std::atoi(argv[++arg]), 1, 4);
    } else {
      return usage();
    }
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
  QApplication app(argc, argv);

  libcore::Document document(preview::checkPartData);
  libcore::PreviewCache previews(document, preview::drawPartPreview);
  require(!document.apply(libcore::AddPart{u"largest", largestPart()}).refused(),
          "the largest part was not listed");
  require(!document.apply(libcore::AddPart{u"empty", u""}).refused(),
          "the empty part was not listed");
  partshelf::PartListModel model(document, previews);
  QItemSelectionModel selection(&model);
  partshelf::PreviewPane pane(document.parts(), previews, model, selection);
  pane.resize(kPaneSize, kPaneSize);
  // What a paint of the pane on the screen costs: at scale 2, four times the pixels.
  const qreal dpr = pane.devicePixelRatioF();
  require(dpr == scale, "the screen scale did not apply");
  QImage canvas((QSizeF(pane.size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
  canvas.setDevicePixelRatio(dpr);
  const auto drawRow = [&](int row) {
    return bench::Task{[&] { pane.render(&canvas); },
                       [&, row] {
                         selection.select(model.index(row), QItemSelectionModel::ClearAndSelect);
                         require(pane.row() == row, "the pane did not follow the selection");
                       }};
  };
  const bench::Medians times =
      bench::medianSeconds(repetitions, drawRow(0), drawRow(1), bench::Clock::Processor);
  const double workMs = (times.measured - times.floor) * 1000;
  char ratio[32];
  std::snprintf(ratio, sizeof ratio, "%.2f×", times.measured / times.floor);
  char target[64];
  std::snprintf(target, sizeof target, "≤ empty + %.0f ms (+%.1f ms)", kTargetMs, workMs);
  const std::string benchmark =
      "Preview pane: draw a part of 10,000 items, screen scale " + std::to_string(scale);
  bench::printRow(benchmark, bench::milliseconds(times.measured),
                  bench::milliseconds(times.floor) + " part without items", ratio, target,
                  workMs <= kTargetMs ? "pass" : "FAIL");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return bench::runReportingFailure("partshelf-bench-pane", run, argc, argv);
}
