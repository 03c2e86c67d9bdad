// partshelf-bench-classic-commands: each command of partshelf1's main window with the
// 32,767-part classic library open, from the menu item until the window shows the result,
// against the same command in a window with a library of one part. On the offscreen platform;
// the windows are driven as a user drives them, their forms filled through the desktop seam.
// Every command rewrites or appends to the library file and flushes it: time on the clock, with
// the processor time beside.
//   partshelf-bench-classic-commands [--repetitions N]
// Prints one tab-separated row per figure (see measure.h).
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "answering_desktop.h"
#include "classic_main_window.h"
#include "generated_library.h"
#include "measure.h"
#include "repaint.h"
#include "toolkit/search_bar.h"
#include "toolkit/text.h"
#include "workspace.h"

namespace {

using bench::require;
using bench::Task;

constexpr int kMostParts = 32767;
const QString kAdded = QStringLiteral("追加_BENCH");
const QString kMerged = QStringLiteral("取り込み_BENCH");
// Two drawings the edit command swaps a part's data between.
const QString kData[] = {
    QStringLiteral("LAND:X=-34.89,Y=-50.54,W=6,H=15\nLINE:X1=0,Y1=0,X2=20,Y2=20,W=2,L=21\n"),
    QStringLiteral("FLSH:X=0,Y=0,D=10,L=1\nFLSH:X=25.4,Y=0,D=10,L=1\n")};

QString pathText(const std::filesystem::path& path) {
  return QString::fromStdU16String(toolkit::textFromPath(path));
}

// The main window with a library open, as the program shows it.
class Window {
 public:
  Window(bench::AnsweringDesktop& desktop, const std::filesystem::path& library)
      : window_(desktop) {
    window_.show();
    require(window_.openLibraryFile(pathText(library)), "the library did not open");
    bench::untilListsPainted(window_);
  }

  ClassicMainWindow* operator->() { return &window_; }
  bool lists(const QString& name) const {
    return !window_.nameList->findItems(name, Qt::MatchExactly).isEmpty();
  }
  // Selects the part, as a click would.
  void select(const QString& name) {
    const QList<QListWidgetItem*> found = window_.nameList->findItems(name, Qt::MatchExactly);
    require(!found.isEmpty(), "no part " + name.toStdString() + " listed");
    window_.nameList->setCurrentItem(found.front());
    shown();
  }
  // Removes the part if the library holds it.
  void removeIfListed(const QString& name) {
    if (!lists(name)) return;
    select(name);
    window_.mnuLib_RemoveCpnt->trigger();
    require(!lists(name), "the part was not removed");
  }
  void shown() { bench::untilListsPainted(window_); }

 private:
  ClassicMainWindow window_;
};

struct Command {
  const char* name;
  std::function<void(Window&)> prepare;
  std::function<void(Window&)> run;
};

Task taskOf(const Command& command, Window& window) {
  return {[&command, &window] {
            command.run(window);
            window.shown();
          },
          [&command, &window] {
            command.prepare(window);
            bench::settle();
          }};
}

// The forms the commands show, filled as a user fills them.
void answerForms(bench::AnsweringDesktop& desktop) {
  // Adds the part, or swaps the data of the part shown between the two drawings.
  desktop.onForm(QStringLiteral("PartEditDialog"), [](QDialog& form) {
    auto& name = bench::control<QLineEdit>(form, "txtPartName");
    auto& data = bench::control<QPlainTextEdit>(form, "txtPartData");
    if (name.text().isEmpty()) name.setText(kAdded);
    data.setPlainText(data.toPlainText() == kData[0] ? kData[1] : kData[0]);
    bench::control<QPushButton>(form, "cmdSave").click();
  });
  // Takes every part of the other library.
  desktop.onForm(QStringLiteral("MergeDialog"), [](QDialog& form) {
    bench::control<QPushButton>(form, "cmdSelAll").click();
    bench::control<QPushButton>(form, "cmdNext").click();
  });
}

toolkit::SearchBar& searchBar(Window& window) {
  auto* bar = window->findChild<toolkit::SearchBar*>();
  require(bar != nullptr, "the window has no search bar");
  return *bar;
}

// Each command leaves the window as the next run of it, or the next command, expects it.
std::vector<Command> commands() {
  return {
      {"add a part", [](Window& w) { w.removeIfListed(kAdded); },
       [](Window& w) {
         w->mnuLib_AddCpnt->trigger();
         require(w.lists(kAdded), "the part was not added");
       }},
      {"edit a part", [](Window& w) { w.select(kAdded); },
       [](Window& w) { w->mnuLib_EditCpnt->trigger(); }},
      {"remove a part",
       [](Window& w) {
         if (!w.lists(kAdded)) w->mnuLib_AddCpnt->trigger();
         w.select(kAdded);
       },
       [](Window& w) {
         w->mnuLib_RemoveCpnt->trigger();
         require(!w.lists(kAdded), "the part was not removed");
       }},
      {"merge a part from another library", [](Window& w) { w.removeIfListed(kMerged); },
       [](Window& w) {
         w->mnuLib_MergeLib->trigger();
         require(w.lists(kMerged), "the part was not merged");
       }},
      {"type the first letter of a search",
       [](Window& w) {
         searchBar(w).open();
         searchBar(w).field()->clear();
         w.shown();
       },
       [](Window& w) { QTest::keyClick(searchBar(w).field(), Qt::Key_S); }},
  };
}

int run(int argc, char** argv) {
  const std::optional<int> asked =
      bench::repetitionsFrom(argc, argv, "partshelf-bench-classic-commands");
  if (!asked) return 2;
  const int repetitions = *asked;
  const bench::Workspace workspace;
  // The window keeps its settings in the run's own folder, never the user's.
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(workspace.file("config").native()));
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  std::vector<bench::GeneratedPart> parts = bench::generateParts(kMostParts);
  bench::AnsweringDesktop desktop;
  answerForms(desktop);
  desktop.chooseFile(pathText(workspace.write(
      "other.lib", bench::classicLibrary({{kMerged.toStdU16String(), parts.front().data}}))));
  Window large(desktop, workspace.write("library.lib", bench::classicLibrary(parts)));
  Window small(desktop, workspace.write("one.lib",
                                        bench::classicLibrary({parts.begin(), parts.begin() + 1})));
  for (const Command& command : commands()) {
    const std::string name = std::string("partshelf1 with 32,767 parts: ") + command.name;
    const Task measured = taskOf(command, large);
    const Task floor = taskOf(command, small);
    bench::printMarginRow(name,
                          bench::medianSeconds(repetitions, measured, floor, bench::Clock::Wall),
                          "one part", "one part", 50);
    const bench::Medians processor =
        bench::medianSeconds(repetitions, measured, floor, bench::Clock::Processor);
    bench::printRow("  processor time of the same", bench::milliseconds(processor.measured),
                    bench::milliseconds(processor.floor) + " one part", "", "", "info");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return bench::runReportingFailure("partshelf-bench-classic-commands", run, argc, argv);
}
