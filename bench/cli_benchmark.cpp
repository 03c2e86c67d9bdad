// partshelf-bench-cli: partshelf-cli on the generated library of 32,767 parts, each figure against
// a floor measured in the same run.
//   partshelf-bench-cli [--repetitions N]
// Prints one tab-separated row per figure (see measure.h).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "generated_library.h"
#include "measure.h"
#include "toolkit/file_system.h"
#include "workspace.h"

// Passed to posix_spawn so partshelf-cli inherits the benchmark's own environment.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using bench::require;
using bench::Task;

constexpr int kMostParts = 32767;

// Runs partshelf-cli with `args`, its output thrown away, and waits for it.
void runCli(const std::vector<std::string>& args) {
  // The pointers point into `args`, which the caller keeps alive until posix_spawn has returned.
  // The const_cast only fits the char* signature.
  std::vector<char*> argv{const_cast<char*>(PARTSHELF_CLI)};
  for (const std::string& arg : args)
    argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only the child's standard output is redirected. Its standard error stays the benchmark's.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const bool started =
      posix_spawn(&child, PARTSHELF_CLI, &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  require(started, "cannot start partshelf-cli");
  int status = 0;
  ::waitpid(child, &status, 0);
  // Both a nonzero exit and death by a signal fail the benchmark.
  require(WIFEXITED(status) && WEXITSTATUS(status) == 0, "partshelf-cli render failed");
}

struct File {
  std::string name;
  std::string bytes;
};

std::vector<File> filesIn(const fs::path& folder) {
  std::vector<File> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    toolkit::ReadResult read = toolkit::readWholeFile(entry.path());
    require(read.error == toolkit::FileError::None, "cannot read a picture");
    // Only the file name is kept, so that writeFiles can recreate the same names in another
    // folder.
    files.push_back({entry.path().filename(), std::move(read.bytes)});
  }
  return files;
}

// The floor of render: the same files written into a new folder, each created, written and
// closed, as plainly as a program can.
void writeFiles(const fs::path& folder, const std::vector<File>& files) {
  // create_directory returns false if the folder already exists, so the floor's preparation must
  // remove `copies` before each run.
  require(fs::create_directory(folder), "cannot make the floor's folder");
  for (const File& file : files) {
    const fs::path path = folder / file.name;
    // O_EXCL fails on an existing file, so every file is new, as in a render into a new folder.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    require(fd >= 0 && toolkit::writeAll(fd, file.bytes) && ::close(fd) == 0,
            "cannot write the floor's files");
  }
}

void render(const fs::path& library, const bench::Workspace& workspace, int repetitions) {
  const fs::path pictures = workspace.file("pictures");
  const fs::path copies = workspace.file("copies");
  const std::vector<std::string> args{"render", "--out", pictures.native(), library.native()};
  // An untimed first render supplies the bytes the floor writes.
  runCli(args);
  const std::vector<File> files = filesIn(pictures);
  // One picture for each part plus the manifest: 32,767 + 1 = 32,768 files.
  require(files.size() == kMostParts + 1, "render did not write every picture and the manifest");

  // Builds a preparation that deletes the folder, so each timed run starts without it.
  const auto removed = [](const fs::path& folder) { return [folder] { fs::remove_all(folder); }; };
  // The ProcessorWithChildren clock is used below so that the CPU time of the spawned CLI is
  // counted. A processor-only clock would miss almost all of it.
  const Task task{[&args] { runCli(args); }, removed(pictures)};
  const Task floor{[&copies, &files] { writeFiles(copies, files); }, removed(copies)};
  bench::printRatioRow(
      "CLI render 32,767 previews into a new folder",
      bench::medianSeconds(repetitions, task, floor, bench::Clock::ProcessorWithChildren),
      "the same files: create+write+close", 3.0);

  // Into the folder of the previous run, whose pictures are replaced as a whole.
  const Task again{[&args] { runCli(args); }};
  // The floor still removes its folder, because writeFiles needs a new folder and new files.
  const Task floorAgain{[&copies, &files] { writeFiles(copies, files); },
                        [&copies] { fs::remove_all(copies); }};
  bench::printRatioRow(
      "  the same, replacing the pictures of the last run",
      bench::medianSeconds(repetitions, again, floorAgain, bench::Clock::ProcessorWithChildren),
      "the same files: create+write+close", 4.0);
}

int run(int argc, char** argv) {
  const std::optional<int> asked = bench::repetitionsFrom(argc, argv, "partshelf-bench-cli");
  if (!asked) return 2;
  const int repetitions = *asked;
  const bench::Workspace workspace;
  // The library is written in the version-two format, and render is given its path.
  const fs::path library =
      workspace.write("library.lib", bench::versionTwoLibrary(bench::generateParts(kMostParts)));
  render(library, workspace, repetitions);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return bench::runReportingFailure("partshelf-bench-cli", run, argc, argv);
}
