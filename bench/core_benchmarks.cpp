// partshelf-bench: the window-free benchmarks on generated libraries, each against a floor
// measured in the same run on the same file.
//   partshelf-bench [--repetitions N]
// Prints one tab-separated row per figure (see measure.h).
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "classic/library_file.h"
#include "generated_library.h"
#include "libcore/document.h"
#include "libcore/library_reader.h"
#include "libcore/library_writer.h"
#include "libcore/preview_cache.h"
#include "measure.h"
#include "preview/draw_failure.h"
#include "preview/part_preview.h"
#include "toolkit/codepage.h"
#include "toolkit/file_system.h"
#include "toolkit/text.h"
#include "workspace.h"

namespace {

namespace fs = std::filesystem;
using bench::Medians;
using bench::require;
using bench::Task;
using bench::Workspace;

constexpr int kMostParts = 32767;

// A document with its previews, as the program holds a library.
struct Library {
  libcore::Document document{preview::checkPartData};
  libcore::PreviewCache previews{document, preview::drawPartPreview};
};

// How long the disk takes to flush a file varies more than the processor's work: benchmarks that
// wait for it take more runs.
int diskRepetitions(int repetitions) {
  return 2 * repetitions + 1;
}

std::string readBytes(const fs::path& path) {
  toolkit::ReadResult file = toolkit::readWholeFile(path);
  require(file.error == toolkit::FileError::None, "cannot read " + path.native());
  return std::move(file.bytes);
}

// Gives the memory the last run freed back to the system, so that every run takes its memory
// afresh, as a program that has just started does, whether the library is large or small (glibc
// keeps freed memory of small allocations for reuse; large ones go back at once).
void freshMemory() {
  ::malloc_trim(0);
}

// The floor of Open and Rebuild: the file read with read(2) into a new buffer as long as it is,
// nothing more. What any program must do to have the library in memory, and unlike the program's
// own decoding it does not get faster as the programs do.
Task readFloor(const fs::path& path, std::unique_ptr<char[]>& buffer) {
  return {[&buffer, path] {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            struct stat status;
            require(fd >= 0 && ::fstat(fd, &status) == 0, "cannot open " + path.native());
            const auto size = static_cast<std::size_t>(status.st_size);
            buffer = std::make_unique_for_overwrite<char[]>(size);
            std::size_t done = 0;
            for (ssize_t n; done < size && (n = ::read(fd, buffer.get() + done, size - done)) > 0;)
              done += static_cast<std::size_t>(n);
            ::close(fd);
            require(done == size, "cannot read " + path.native());
          },
          [&buffer] {
            buffer.reset();
            freshMemory();
          }};
}

// Shown beside the floor: the bytes copied into a new buffer, and read and decoded as the
// programs decode them.
void besideTheFloor(const fs::path& path, int repetitions) {
  const std::string bytes = readBytes(path);
  std::unique_ptr<char[]> copy;
  const Task copyTask{[&bytes, &copy] {
                        copy = std::make_unique_for_overwrite<char[]>(bytes.size());
                        std::memcpy(copy.get(), bytes.data(), bytes.size());
                      },
                      [&copy] {
                        copy.reset();
                        freshMemory();
                      }};
  std::u16string text;
  const Task decodeTask{[&text, path] { text = toolkit::decodeCp932(readBytes(path)); },
                        [&text] {
                          text = {};
                          freshMemory();
                        }};
  const Medians times =
      bench::medianSeconds(repetitions, decodeTask, copyTask, bench::Clock::Processor);
  bench::printRow("  the file copied in memory (memcpy into a new buffer)",
                  bench::milliseconds(times.floor), "", "", "", "info");
  bench::printRow("  the file read and decoded as the programs decode it",
                  bench::milliseconds(times.measured), "", "", "", "info");
}

// Open as the program does it without its window: read, decode, parse, draw and store every
// preview at ratio 1, into a new document (dropping the previous one is not timed).
Task openTask(const fs::path& path, int count, std::optional<Library>& parts) {
  return {[&parts, path, count] {
            const auto report = libcore::readLibraryFile(
                parts->document, toolkit::textFromPath(path), parts->previews, {});
            require(
                report.outcome == libcore::ReadOutcome::Read && parts->document.count() == count,
                "the library did not read back whole");
          },
          [&parts] {
            parts.reset();
            freshMemory();
            parts.emplace();
          }};
}

Medians timeOpen(const fs::path& path, int count, int repetitions, std::optional<Library>& parts) {
  std::unique_ptr<char[]> bytes;
  return bench::medianSeconds(repetitions, openTask(path, count, parts), readFloor(path, bytes),
                              bench::Clock::Processor);
}

// What one part of the library costs to open, at several sizes: it must not grow with the size.
// Each repetition opens every size in turn, the smaller ones as often as it takes to open about
// as many parts as the largest, so that a slow moment of the machine hits all sizes alike. The
// reading floor per part is shown beside: what the memory hierarchy alone makes of the sizes.
void scaling(const std::vector<bench::GeneratedPart>& parts, const Workspace& workspace,
             const fs::path& largest, int repetitions) {
  struct Size {
    int count;
    fs::path library;
    std::vector<double> openPerPart;  // seconds, one figure a repetition
    std::vector<double> floorPerPart;
  };
  std::vector<Size> sizes;
  for (const int count : {1000, 8000}) {
    const std::vector<bench::GeneratedPart> some(parts.begin(), parts.begin() + count);
    sizes.push_back(
        {count,
         workspace.write("open" + std::to_string(count) + ".lib", bench::versionTwoLibrary(some)),
         {},
         {}});
  }
  sizes.push_back({kMostParts, largest, {}, {}});

  std::optional<Library> collection;
  std::unique_ptr<char[]> bytes;
  for (int repetition = 0; repetition < repetitions; ++repetition) {
    for (Size& size : sizes) {
      const auto secondsPerPart = [&size](const Task& task) {
        const int rounds = kMostParts / size.count;
        double seconds = 0;
        for (int round = 0; round < rounds; ++round) {
          task.prepare();
          const double start = bench::processorSeconds();
          task.timed();
          seconds += bench::processorSeconds() - start;
        }
        return seconds / rounds / size.count;
      };
      size.openPerPart.push_back(secondsPerPart(openTask(size.library, size.count, collection)));
      size.floorPerPart.push_back(secondsPerPart(readFloor(size.library, bytes)));
    }
  }

  const auto median = [](std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
  };
  std::vector<double> perPart;
  for (const Size& size : sizes)
    perPart.push_back(median(size.openPerPart));
  const double fewest = *std::min_element(perPart.begin(), perPart.end());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    char figure[32];
    std::snprintf(figure, sizeof figure, "%.2f µs/part", perPart[i] * 1e6);
    char floor[64];
    std::snprintf(floor, sizeof floor, "%.2f µs/part read(2)", median(sizes[i].floorPerPart) * 1e6);
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "%.2f×", perPart[i] / fewest);
    bench::printRow("  open " + bench::thousands(sizes[i].count) + " parts, time per part", figure,
                    floor, ratio, "", "info");
  }
  const double spread = *std::max_element(perPart.begin(), perPart.end()) / fewest;
  char ratio[32];
  std::snprintf(ratio, sizeof ratio, "%.2f×", spread);
  bench::printRow("Scaling: slowest / fastest open time per part", ratio, "1,000 to 32,767 parts",
                  ratio, "≤ 1.3×", spread <= 1.3 ? "pass" : "FAIL");
}

// Every preview drawn again at a ratio other than the last one each run.
void rebuild(Library& parts, const fs::path& path, int repetitions) {
  std::int16_t ratio = 1;
  Task task{[&parts] { parts.previews.drawAll(); },
            [&parts, &ratio] {
              ratio = static_cast<std::int16_t>(ratio % 10 + 1);
              parts.previews.setRatio(ratio);
            }};
  std::unique_ptr<char[]> bytes;
  const Medians times =
      bench::medianSeconds(repetitions, task, readFloor(path, bytes), bench::Clock::Processor);
  require(parts.previews.pictureCount() == parts.document.count(), "a preview was not rebuilt");
  // A rebuild draws what an open draws, and is held to the open's budget.
  bench::printRatioRow("Rebuild 32,767 previews at a new ratio", times, "read(2) of the file", 4.0);
}

// The writer, against writing its bytes in one call through the same safe writer (temporary
// file, fsync, rename): encoding and formatting are what the writer adds.
void save(Library& library, const Workspace& workspace, int repetitions) {
  // 32,766 is the most a library can be saved with: its part counter is a signed 16-bit number.
  require(!library.document.apply(libcore::RemovePart{library.document.count() - 1}).refused(),
          "the last part was not removed");
  const libcore::PartCollection& parts = library.document.parts();
  const fs::path saved = workspace.file("save.lib");
  const std::u16string savedText = toolkit::textFromPath(saved);
  Task task{[&parts, &savedText] {
    require(libcore::writeLibraryFile(parts, savedText) == libcore::WriteOutcome::Written,
            "the writer failed");
  }};
  task.timed();
  const std::string bytes = readBytes(saved);
  const fs::path copy = workspace.file("save-floor.lib");
  Task floor{[&bytes, copy] {
    require(toolkit::writeFileAtomically(copy, bytes) == toolkit::FileError::None,
            "cannot write the floor's file");
  }};
  bench::printRatioRow(
      "Save 32,766 parts",
      bench::medianSeconds(diskRepetitions(repetitions), task, floor, bench::Clock::Wall),
      "same bytes, one safe write", 2.0);
}

// Copies a file the plain way: read it whole, write it to a new file, optionally fsync.
void copyFile(const fs::path& from, const fs::path& to, bool sync) {
  const std::string bytes = readBytes(from);
  const int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  require(
      fd >= 0 && toolkit::writeAll(fd, bytes) && (!sync || ::fsync(fd) == 0) && ::close(fd) == 0,
      "cannot copy the library");
}

// The classic removal of one part in the middle, against copying the file once. The removal puts
// its new version in place safely, which takes an fsync; a copy without one would not be a fair
// floor, so the floor syncs too, and the copy without it is shown beside.
void classicRemove(const std::vector<bench::GeneratedPart>& parts, const Workspace& workspace,
                   int repetitions) {
  const std::string original = bench::classicLibrary(parts);
  const fs::path library = workspace.write("classic.lib", original);
  const std::u16string& name = parts[parts.size() / 2].name;
  Task task{[&library, &name] {
              require(classic::removePart(library, name).outcome ==
                          classic::PartRemoval::Outcome::Removed,
                      "the classic removal failed");
            },
            [&workspace, &original] { workspace.write("classic.lib", original); }};
  const fs::path copy = workspace.file("classic-copy.lib");
  const auto copyTask = [&library, copy](bool sync) {
    return Task{[&library, copy, sync] { copyFile(library, copy, sync); },
                [copy] { fs::remove(copy); }};
  };
  const Medians times =
      bench::medianSeconds(diskRepetitions(repetitions), task, copyTask(true), bench::Clock::Wall);
  require(fs::file_size(library) < original.size(), "the part was not removed");
  bench::printRatioRow("Classic remove 1 of 32,767 parts", times, "copy: read+write+fsync", 1.5);

  workspace.write("classic.lib", original);
  const Medians unsynced = bench::medianSeconds(diskRepetitions(repetitions), copyTask(true),
                                                copyTask(false), bench::Clock::Wall);
  char ratio[32];
  std::snprintf(ratio, sizeof ratio, "%.2f×", times.measured / unsynced.floor);
  bench::printRow("  the same removal against a copy without fsync",
                  bench::milliseconds(times.measured),
                  bench::milliseconds(unsynced.floor) + " read+write", ratio, "", "info");
}

// In a fresh process: open the library, every preview stored, then tell the peak and the current
// resident memory in KiB.
int memoryChild(const char* path) {
  Library library;
  const auto report =
      libcore::readLibraryFile(library.document, toolkit::textFromPath(path), library.previews, {});
  require(report.outcome == libcore::ReadOutcome::Read && library.document.count() == kMostParts &&
              library.previews.pictureCount() == kMostParts,
          "the library did not read back whole");
  std::printf("%ld %ld\n", bench::statusKib("VmHWM"), bench::statusKib("VmRSS"));
  return 0;
}

void memory(const fs::path& library) {
  int out[2];
  require(::pipe(out) == 0, "cannot make a pipe");
  const pid_t child = ::fork();
  require(child >= 0, "cannot start the memory probe");
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    ::execl("/proc/self/exe", "partshelf-bench", "--memory-child", library.c_str(), nullptr);
    ::_exit(127);
  }
  ::close(out[1]);
  std::string answer;
  char buffer[256];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
    answer.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  long peakKib = 0;
  long residentKib = 0;
  require(WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
              std::sscanf(answer.c_str(), "%ld %ld", &peakKib, &residentKib) == 2,
          "the memory probe failed");

  const double mib = 1024.0 * 1024.0;
  const double fileMib = static_cast<double>(fs::file_size(library)) / mib;
  const double peakMib = static_cast<double>(peakKib) / 1024.0;
  const double limitMib = 4 * fileMib + 80;
  char figure[64];
  char floor[64];
  char ratio[32];
  char target[64];
  std::snprintf(figure, sizeof figure, "%.1f MiB peak", peakMib);
  std::snprintf(floor, sizeof floor, "%.1f MiB file", fileMib);
  std::snprintf(ratio, sizeof ratio, "%.2f×", peakMib / fileMib);
  std::snprintf(target, sizeof target, "≤ 4×file + 80 MiB = %.1f MiB", limitMib);
  bench::printRow("Memory: open 32,767 parts, fresh process", figure, floor, ratio, target,
                  peakMib <= limitMib ? "pass" : "FAIL");
  std::snprintf(figure, sizeof figure, "%.1f MiB", static_cast<double>(residentKib) / 1024.0);
  std::snprintf(ratio, sizeof ratio, "%.2f×", static_cast<double>(residentKib) / 1024.0 / fileMib);
  bench::printRow("  resident after the open", figure, floor, ratio, "", "info");
}

int usage() {
  std::fprintf(stderr, "usage: partshelf-bench [--repetitions N]\n");
  return 2;
}

int run(int argc, char** argv) {
  int repetitions = 5;
  for (int arg = 1; arg < argc; ++arg) {
    const std::string_view option = argv[arg];
    if (option == "--memory-child" && arg + 1 < argc) return memoryChild(argv[arg + 1]);
    if (option == "--repetitions" && arg + 1 < argc) {
      repetitions = std::max(1, std::atoi(argv[++arg]));
    } else {
      return usage();
    }
  }

  const Workspace workspace;
  const std::vector<bench::GeneratedPart> parts = bench::generateParts(kMostParts);
  const fs::path library = workspace.write("library.lib", bench::versionTwoLibrary(parts));

  std::optional<Library> collection;
  const Medians open = timeOpen(library, kMostParts, repetitions, collection);
  bench::printRatioRow("Open 32,767 parts at ratio 1", open, "read(2) of the file", 4.0);
  besideTheFloor(library, repetitions);
  rebuild(*collection, library, repetitions);
  save(*collection, workspace, repetitions);
  collection.reset();
  classicRemove(parts, workspace, repetitions);
  memory(library);
  scaling(parts, workspace, library, repetitions);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return bench::runReportingFailure("partshelf-bench", run, argc, argv);
}
