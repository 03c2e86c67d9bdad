// partshelf-bench-commands: each command of partshelf's main window with a library of 32,766 parts
// open (the add makes it 32,767, the most a library holds), from the key or menu item until the
// window shows the result, against the same command in a window with a library of one part. On the
// offscreen platform; the windows are driven as a user drives them (menu items, the list's keys,
// the search field), their forms filled through the desktop seam.
//   partshelf-bench-commands [--repetitions N]
// Prints one tab-separated row per figure (see measure.h).
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "answering_desktop.h"
#include "generated_library.h"
#include "main_window.h"
#include "measure.h"
#include "part_list_view.h"
#include "repaint.h"
#include "toolkit/search_bar.h"
#include "toolkit/text.h"
#include "workspace.h"

namespace {

using bench::require;
using bench::Task;

// One short of the most a library holds, which the add command reaches.
constexpr int kParts = 32766;
// Two drawings the edit command swaps a part's data between.
const QString kData[] = {
    QStringLiteral("LAND:X=-34.89,Y=-50.54,W=6,H=15\nLINE:X1=0,Y1=0,X2=20,Y2=20,W=2,L=21\n"),
    QStringLiteral("FLSH:X=0,Y=0,D=10,L=1\nFLSH:X=25.4,Y=0,D=10,L=1\n")};

// A main window with a library open, as the program shows it.
class Window {
 public:
  Window(bench::AnsweringDesktop& desktop, const std::filesystem::path& library, int count)
      : window_(desktop),
        library_(QString::fromStdU16String(toolkit::textFromPath(library))),
        count_(count) {
    window_.show();
    reopen();
  }

  // Opens the library afresh, the changes of earlier runs dropped without the question about
  // them.
  void reopen() {
    window_.document().clear();
    window_.openLibraryFile(library_);
    require(parts() == count_, "the library did not open whole");
    bench::untilListsPainted(window_);
  }

  partshelf::MainWindow* operator->() { return &window_; }
  // How many parts the library holds as read.
  int count() const { return count_; }
  int parts() { return window_.document().count(); }
  // Selects the part in the middle of the list, as a click would.
  void selectMiddle() {
    QAbstractItemModel& rows = *window_.partList->model();
    window_.partList->setCurrentIndex(rows.index(rows.rowCount() / 2, 0));
    bench::untilListsPainted(window_);
  }
  void shown() { bench::untilListsPainted(window_); }

 private:
  partshelf::MainWindow window_;
  QString library_;
  int count_;
};

// A command as a task on a window: the untimed preparation, then the command until painted.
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
  desktop.onForm(QStringLiteral("AddPartDialog"), [](QDialog& form) {
    bench::control<QLineEdit>(form, "Text1").setText(QStringLiteral("追加_BENCH"));
    bench::control<QPlainTextEdit>(form, "Text2").setPlainText(kData[0]);
    bench::control<QPushButton>(form, "Command2").click();
  });
  // Renames a part back and forth.
  desktop.onForm(QStringLiteral("RenameDialog"), [](QDialog& form) {
    auto& name = bench::control<QLineEdit>(form, "Text1");
    const QString suffix = QStringLiteral("_改");
    name.setText(name.text().endsWith(suffix) ? name.text().chopped(suffix.size())
                                              : name.text() + suffix);
    bench::control<QPushButton>(form, "Command2").click();
  });
  // Swaps the part's drawing between the two.
  desktop.onForm(QStringLiteral("PartDataDialog"), [](QDialog& form) {
    auto& data = bench::control<QPlainTextEdit>(form, "Text1");
    data.setPlainText(data.toPlainText() == kData[0] ? kData[1] : kData[0]);
    bench::control<QPushButton>(form, "Command2").click();
  });
}

toolkit::SearchBar& searchBar(Window& window) {
  auto* bar = window->findChild<toolkit::SearchBar*>();
  require(bar != nullptr, "the window has no search bar");
  return *bar;
}

// Each command leaves the window as the next run of it, or the next command, expects it.
std::vector<Command> commands() {
  const auto nothing = [](Window&) {};
  const auto undo = [](Window& w) { w->mnuParts_Undo->trigger(); };
  return {
      {"rename a part", [](Window& w) { w.selectMiddle(); },
       [](Window& w) { w->mnuParts_RenameSelected->trigger(); }},
      {"edit a part's data (Enter)", [](Window& w) { w.selectMiddle(); },
       [](Window& w) { QTest::keyClick(w->partList, Qt::Key_Return); }},
      {"remove a part (Delete)",
       [undo](Window& w) {
         if (w.parts() < w.count()) undo(w);  // the part the last run removed
         w.selectMiddle();
       },
       [](Window& w) {
         QTest::keyClick(w->partList, Qt::Key_Delete);
         require(w.parts() == w.count() - 1, "the part was not removed");
       }},
      {"undo a removal",
       [](Window& w) {
         if (w.parts() == w.count()) {
           w.selectMiddle();
           QTest::keyClick(w->partList, Qt::Key_Delete);
         }
       },
       [undo](Window& w) {
         undo(w);
         require(w.parts() == w.count(), "the removal was not undone");
       }},
      {"add a part", [](Window& w) { w.reopen(); },
       [](Window& w) {
         w->mnuParts_Add->trigger();
         require(w.parts() == w.count() + 1, "the part was not added");
       }},
      {"change the preview ratio", nothing,
       [](Window& w) { w->mnuVisible_Zoom_Ratio[w->GetZoomRatio() == 1 ? 1 : 0]->trigger(); }},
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
  const std::optional<int> asked = bench::repetitionsFrom(argc, argv, "partshelf-bench-commands");
  if (!asked) return 2;
  const int repetitions = *asked;
  const bench::Workspace workspace;
  // The window keeps its settings in the run's own folder, never the user's.
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(workspace.file("config").native()));
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);

  const std::vector<bench::GeneratedPart> parts = bench::generateParts(kParts);
  bench::AnsweringDesktop desktop;
  answerForms(desktop);
  Window large(desktop, workspace.write("library.lib", bench::versionTwoLibrary(parts)), kParts);
  Window small(
      desktop,
      workspace.write("one.lib", bench::versionTwoLibrary({parts.begin(), parts.begin() + 1})), 1);
  for (const Command& command : commands()) {
    const bench::Medians times = bench::medianSeconds(
        repetitions, taskOf(command, large), taskOf(command, small), bench::Clock::Processor);
    bench::printMarginRow(std::string("partshelf with 32,766 parts: ") + command.name, times,
                          "one part", "one part", 50);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return bench::runReportingFailure("partshelf-bench-commands", run, argc, argv);
}
