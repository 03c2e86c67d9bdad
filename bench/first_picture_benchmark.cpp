// partshelf-bench-first-picture: how long each desktop program takes from its start to the first
// picture it sends to the X server, started with the 32,767-part library and with an empty one,
// on a private Xvfb; and whether that first picture already shows the parts.
//   partshelf-bench-first-picture [--repetitions N] [--partshelf PATH] [--partshelf1 PATH]
// Prints one tab-separated row per figure (see measure.h). The probe loaded into the programs
// (first_picture_probe.cpp) notes the picture and ends the program.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "generated_library.h"
#include "measure.h"
#include "toolkit/file_system.h"
#include "workspace.h"
#include "x_server.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using bench::require;

constexpr int kMostParts = 32767;
// A program gets this long to show its first picture before the run counts as failed.
constexpr int kLongestStartSeconds = 60;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  // Pixels for which `test(red, green, blue)` holds.
  template <typename Test>
  int count(Test test) const {
    int found = 0;
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3)
      found += test(rgb[i], rgb[i + 1], rgb[i + 2]) ? 1 : 0;
    return found;
  }
};

Picture readPicture(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string magic;
  Picture picture;
  int maximum = 0;
  in >> magic >> picture.width >> picture.height >> maximum;
  in.get();
  require(in && magic == "P6" && maximum == 255 && picture.width > 0 && picture.height > 0,
          "the probe wrote no picture (a 24-bit screen is needed)");
  picture.rgb.resize(static_cast<std::size_t>(3 * picture.width * picture.height));
  in.read(reinterpret_cast<char*>(picture.rgb.data()),
          static_cast<std::streamsize>(picture.rgb.size()));
  require(static_cast<bool>(in), "the probe's picture is cut short");
  return picture;
}

// partshelf's tiles show previews: lands in red, lines in green.
bool showsTiles(const Picture& picture, const Picture&) {
  const int red = picture.count([](int r, int g, int b) { return r == 255 && g == 0 && b == 0; });
  const int green = picture.count([](int r, int g, int b) { return r == 0 && g == 255 && b == 0; });
  return red > 100 && green > 100;
}

// partshelf1's list shows names: dark text where the empty program's list is blank.
bool showsNames(const Picture& picture, const Picture& empty) {
  const auto dark = [](int r, int g, int b) { return r + g + b < 3 * 96; };
  return picture.count(dark) > empty.count(dark) + 2000;
}

struct Program {
  std::string name;
  std::string path;
  fs::path library;
  fs::path emptyLibrary;
  bool (*showsParts)(const Picture& picture, const Picture& empty);
  std::string parts;  // what the first picture is to show: "tiles", "names"
};

struct FirstPicture {
  double seconds = 0;           // from the start of the program, on the clock
  double processorSeconds = 0;  // of the program until then
  Picture picture;
};

std::int64_t monotonicNanoseconds() {
  timespec time;
  ::clock_gettime(CLOCK_MONOTONIC, &time);
  return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

class Session {
 public:
  explicit Session(const bench::Workspace& workspace)
      : report_(workspace.file("report.txt")),
        picture_(workspace.file("picture.ppm")),
        log_(workspace.file("program.log")) {
    // The programs keep their settings in the run's own folder, never the user's.
    const fs::path config = workspace.file("config");
    const fs::path runtime = workspace.file("runtime");
    fs::create_directory(config);
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    for (char** variable = environ; *variable != nullptr; ++variable) {
      const std::string_view entry = *variable;
      if (!entry.starts_with("DISPLAY=") && !entry.starts_with("QT_QPA_PLATFORM=") &&
          !entry.starts_with("XDG_CONFIG_HOME=") && !entry.starts_with("XDG_RUNTIME_DIR=") &&
          !entry.starts_with("LD_PRELOAD=") && !entry.starts_with("PARTSHELF_PROBE_"))
        environment_.emplace_back(entry);
    }
    environment_.push_back("DISPLAY=" + server_.display());
    environment_.push_back("XDG_CONFIG_HOME=" + config.native());
    environment_.push_back("XDG_RUNTIME_DIR=" + runtime.native());
    environment_.push_back(std::string("LD_PRELOAD=") + PARTSHELF_FIRST_PICTURE_PROBE);
    environment_.push_back("PARTSHELF_PROBE_REPORT=" + report_.native());
    environment_.push_back("PARTSHELF_PROBE_PICTURE=" + picture_.native());
  }

  // Starts the program with the library and waits for the probe to end it at its first picture.
  FirstPicture run(const std::string& program, const fs::path& library) const {
    fs::remove(report_);
    fs::remove(picture_);
    std::vector<std::string> environment = environment_;
    environment.push_back("PARTSHELF_PROBE_STARTED=" + std::to_string(monotonicNanoseconds()));
    std::vector<char*> envp;
    for (std::string& entry : environment)
      envp.push_back(entry.data());
    envp.push_back(nullptr);
    const char* argv[] = {program.c_str(), library.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t child = 0;
    const int failed = posix_spawn(&child, program.c_str(), &actions, nullptr,
                                   const_cast<char**>(argv), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    require(failed == 0, "cannot start " + program);

    int status = 0;
    const std::int64_t deadline = monotonicNanoseconds() + kLongestStartSeconds * 1000000000LL;
    while (::waitpid(child, &status, WNOHANG) == 0) {
      if (monotonicNanoseconds() > deadline) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        require(false, program + " showed no picture within a minute");
      }
      ::usleep(1000);
    }
    long long wall = -1;
    long long processor = -1;
    std::ifstream report(report_);
    report >> wall >> processor;
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0 && report)) {
      toolkit::ReadResult output = toolkit::readWholeFile(log_);
      require(false, program + " ended before its first picture; its output:\n" + output.bytes);
    }
    return {static_cast<double>(wall) * 1e-9, static_cast<double>(processor) * 1e-9,
            readPicture(picture_)};
  }

 private:
  bench::XServer server_;
  fs::path report_;
  fs::path picture_;
  fs::path log_;
  std::vector<std::string> environment_;
};

// The program started with the large library and with the empty one in turn, after one untimed
// start of each (which brings the files into the page cache).
void measure(const Session& session, const Program& program, int repetitions) {
  using bench::median;
  session.run(program.path, program.emptyLibrary);
  session.run(program.path, program.library);
  std::vector<double> full, empty, fullProcessor, emptyProcessor;
  int showing = 0;
  for (int i = 0; i < repetitions; ++i) {
    const FirstPicture blank = session.run(program.path, program.emptyLibrary);
    const FirstPicture large = session.run(program.path, program.library);
    empty.push_back(blank.seconds);
    emptyProcessor.push_back(blank.processorSeconds);
    full.push_back(large.seconds);
    fullProcessor.push_back(large.processorSeconds);
    showing += program.showsParts(large.picture, blank.picture) ? 1 : 0;
  }

  bench::printMarginRow("First picture: " + program.name + " with 32,767 parts",
                        {median(full), median(empty)}, "empty library", "empty", 60);
  char ratio[32];
  std::snprintf(ratio, sizeof ratio, "%.2f×", median(fullProcessor) / median(emptyProcessor));
  bench::printRow("  processor time of " + program.name + " until then",
                  bench::milliseconds(median(fullProcessor)),
                  bench::milliseconds(median(emptyProcessor)) + " empty library", ratio, "",
                  "info");
  bench::printRow("  the first picture shows the " + program.parts,
                  std::to_string(showing) + " of " + std::to_string(repetitions) + " runs", "", "",
                  "every run", showing == repetitions ? "pass" : "FAIL");
}

int usage() {
  std::fprintf(stderr,
               "usage: partshelf-bench-first-picture [--repetitions N] [--partshelf PATH] "
               "[--partshelf1 PATH]\n");
  return 2;
}

int run(int argc, char** argv) {
  int repetitions = 5;
  std::string partshelf = PARTSHELF_PROGRAM;
  std::string partshelf1 = PARTSHELF1_PROGRAM;
  for (int arg = 1; arg < argc; ++arg) {
    const std::string_view option = argv[arg];
    if (arg + 1 == argc) return usage();
    if (option == "--repetitions") {
      repetitions = std::max(1, std::atoi(argv[++arg]));
    } else if (option == "--partshelf") {
      partshelf = argv[++arg];
    } else if (option == "--partshelf1") {
      partshelf1 = argv[++arg];
    } else {
      return usage();
    }
  }
  // A program's start varies more than work inside one: more runs.
  repetitions = 2 * repetitions + 1;

  const bench::Workspace workspace;
  const std::vector<bench::GeneratedPart> parts = bench::generateParts(kMostParts);
  const Program programs[] = {
      {"partshelf", partshelf, workspace.write("library.lib", bench::versionTwoLibrary(parts)),
       workspace.write("empty.lib", bench::versionTwoLibrary({})), showsTiles, "tiles"},
      {"partshelf1", partshelf1, workspace.write("classic.lib", bench::classicLibrary(parts)),
       workspace.write("empty-classic.lib", bench::classicLibrary({})), showsNames, "names"},
  };
  const Session session(workspace);
  for (const Program& program : programs)
    measure(session, program, repetitions);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return bench::runReportingFailure("partshelf-bench-first-picture", run, argc, argv);
}
