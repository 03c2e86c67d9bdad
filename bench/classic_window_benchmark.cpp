// partshelf1-bench-window: partshelf1's main window with a 32,767-part library, on Qt's offscreen
// platform: each command from the menu item until the name list has painted its result, on the
// clock (the user's wait, flushes to disk included) and in processor time, against the same
// command in a library of one part. The dialogs are answered at once.
//   partshelf1-bench-window [--repetitions N]
// Prints one tab-separated row per figure (see measure.h).
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "classic_main_window.h"
#include "generated_library.h"
#include "measure.h"
#include "merge_dialog.h"
#include "part_edit_dialog.h"
#include "toolkit/desktop.h"
#include "toolkit/text.h"
#include "workspace.h"

namespace {

using bench::Medians;
using bench::require;
using bench::Task;

constexpr int kMostParts = 32767;

// Answers every question with its first button, chooses `chosenFile` in every file dialog and
// works every form with `act`.
class AnsweringDesktop final : public toolkit::Desktop {
 public:
  toolkit::MessageAnswer messageBox(QWidget*, const toolkit::MessageBoxRequest& request) override {
    return request.buttons == toolkit::MessageButtons::YesNo ? toolkit::MessageAnswer::Yes
                                                             : toolkit::MessageAnswer::Ok;
  }
  toolkit::FileDialogResult fileDialog(QWidget*, const toolkit::FileDialogRequest&) override {
    return {toolkit::FileDialogResult::Outcome::Chosen, chosenFile};
  }
  int showModal(QDialog& form) override {
    act(form);
    return form.result();
  }
  bool startProgram(const QString&) override { return false; }
  bool openExternal(const QString&) override { return false; }

  QString chosenFile;
  std::function<void(QDialog&)> act;
};

// Handles events until the list's viewport has painted itself once: what a user waits for after
// a command. Pending layouts run on the way.
void untilPainted(QListWidget& list) {
  bool painted = false;
  struct Watcher final : QObject {
    bool* painted;
    explicit Watcher(bool* flag) : painted(flag) {}
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) *painted = true;
      return false;
    }
  } watcher(&painted);
  list.viewport()->installEventFilter(&watcher);
  list.viewport()->update();
  QElapsedTimer guard;
  guard.start();
  while (!painted) {
    require(guard.elapsed() < 10000, "the list was not painted");
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  list.viewport()->removeEventFilter(&watcher);
}

// The main window over one library, restored before each run of a command.
class Window {
 public:
  Window(const bench::Workspace& workspace, const std::string& name, const std::string& bytes)
      : workspace_(workspace), name_(name), bytes_(bytes), main_(desktop_) {
    const auto file = workspace.write(name, bytes);
    main_.show();
    require(main_.openLibraryFile(QString::fromStdU16String(toolkit::textFromPath(file))),
            "the library did not open");
    untilPainted(*main_.nameList);
  }

  // A command worked through the menu, its forms worked by `act`, timed until painted.
  Task command(QAction* (Window::*item)() const, std::function<void(QDialog&)> act) {
    return {[this, item, act] {
              desktop_.act = act;
              (this->*item)()->trigger();
              untilPainted(*main_.nameList);
            },
            [this] {
              workspace_.write(name_, bytes_);
              main_.RefreshPartList();
              // A part in the middle of the list, selected as the user would.
              main_.nameList->setCurrentRow(main_.nameList->count() / 2);
              untilPainted(*main_.nameList);
            }};
  }
  QAction* add() const { return main_.mnuLib_AddCpnt; }
  QAction* edit() const { return main_.mnuLib_EditCpnt; }
  QAction* remove() const { return main_.mnuLib_RemoveCpnt; }
  QAction* merge() const { return main_.mnuLib_MergeLib; }
  void chooseInFileDialogs(const QString& file) { desktop_.chosenFile = file; }

 private:
  const bench::Workspace& workspace_;
  std::string name_;
  std::string bytes_;
  AnsweringDesktop desktop_;
  ClassicMainWindow main_;
};

void typeNewPart(QDialog& dialog) {
  auto& form = static_cast<PartEditDialog&>(dialog);
  form.nameEdit->setText(QStringLiteral("BENCH-NEW"));
  form.dataEdit->setPlainText(QStringLiteral("LAND:X=0,Y=0,A=1,B=50"));
  form.saveButton->click();
}

void saveAsShown(QDialog& dialog) {
  static_cast<PartEditDialog&>(dialog).saveButton->click();
}

void mergeEverything(QDialog& dialog) {
  auto& form = static_cast<MergeDialog&>(dialog);
  form.markAllButton->click();
  form.nextButton->click();
}

void printRow(std::string_view benchmark, const Medians& times) {
  char ratio[32];
  std::snprintf(ratio, sizeof ratio, "%.2f×", times.measured / times.floor);
  bench::printRow(benchmark, bench::milliseconds(times.measured),
                  bench::milliseconds(times.floor) + " one part", ratio, "≤ 50 ms",
                  times.measured <= 0.050 ? "pass" : "FAIL");
}

int usage() {
  std::fprintf(stderr, "usage: partshelf1-bench-window [--repetitions N]\n");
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
  const auto parts = bench::generateParts(kMostParts);
  Window large(workspace, "large.lib", bench::classicLibrary(parts));
  Window small(workspace, "small.lib", bench::classicLibrary({parts.front()}));
  // Three parts to take over, none of them in either library.
  const auto other = workspace.write(
      "other.lib", bench::classicLibrary(bench::generateParts(3, bench::kDefaultSeed + 1)));
  for (Window* window : {&large, &small})
    window->chooseInFileDialogs(QString::fromStdU16String(toolkit::textFromPath(other)));

  struct Command {
    const char* benchmark;
    QAction* (Window::*item)() const;
    std::function<void(QDialog&)> act;
  };
  const Command commands[] = {
      {"partshelf1: add a part at 32,767 parts", &Window::add, typeNewPart},
      {"partshelf1: edit (overwrite) a part", &Window::edit, saveAsShown},
      {"partshelf1: remove a part", &Window::remove, {}},
      {"partshelf1: merge 3 parts", &Window::merge, mergeEverything},
  };
  for (const Command& c : commands) {
    printRow(c.benchmark, bench::medianSeconds(repetitions, large.command(c.item, c.act),
                                               small.command(c.item, c.act), bench::Clock::Wall));
    // The same without the waits for the disk and for other programs on a shared machine.
    const Medians processor =
        bench::medianSeconds(repetitions, large.command(c.item, c.act),
                             small.command(c.item, c.act), bench::Clock::Processor);
    bench::printRow("  the same in processor time", bench::milliseconds(processor.measured),
                    bench::milliseconds(processor.floor) + " one part", "", "", "info");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return bench::runReportingFailure("partshelf1-bench-window", run, argc, argv);
}
