/*
 * Times benchmark tasks and prints their result rows. medianSeconds runs the measured and floor
 * tasks in turn through secondsOf, which runs prepare untimed, then timed between two readings of
 * the chosen clock. The print functions turn those medians into one tab-separated line on standard
 * output. A failed require throws, and runReportingFailure prints the message and returns 1.
 */
#include "measure.h"

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace bench {

std::optional<int> repetitionsFrom(int argc, char** argv, std::string_view program) {
  int repetitions = 5;
  for (int arg = 1; arg < argc; ++arg) {
    // Any argument other than "--repetitions", or one with no value after it, ends parsing with
    // the usage line.
    if (std::string_view(argv[arg]) != "--repetitions" || arg + 1 == argc) {
      std::fprintf(stderr, "usage: %.*s [--repetitions N]\n", static_cast<int>(program.size()),
                   program.data());
      return std::nullopt;
    }
    // atoi gives 0 for text that is not a number, so "--repetitions x" runs once. When the option
    // is repeated, the last value wins.
    repetitions = std::max(1, std::atoi(argv[++arg]));
  }
  return repetitions;
}
namespace {

double seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) * 1e-6;
}

double now(Clock clock) {
  if (clock == Clock::ProcessorWithChildren) {
    rusage children;
    ::getrusage(RUSAGE_CHILDREN, &children);
    // The children's user and system time only covers children already waited for.
    return now(Clock::Processor) + seconds(children.ru_utime) + seconds(children.ru_stime);
  }
  timespec time;
  ::clock_gettime(clock == Clock::Processor ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_MONOTONIC, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

double secondsOf(const Task& task, Clock clock) {
  // prepare runs before the first clock reading, so its cost stays out of the figure.
  task.prepare();
  const double start = now(clock);
  task.timed();
  return now(clock) - start;
}

std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

}  // namespace

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  // An even count averages the middle pair: {1, 2, 3, 4} gives (2 + 3) / 2 = 2.5.
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double processorSeconds() {
  return now(Clock::Processor);
}

Medians medianSeconds(int repetitions, const Task& measured, const Task& floor, Clock clock) {
  // Warm-up runs whose times are thrown away.
  secondsOf(measured, clock);
  secondsOf(floor, clock);
  std::vector<double> measuredTimes;
  std::vector<double> floorTimes;
  for (int i = 0; i < repetitions; ++i) {
    measuredTimes.push_back(secondsOf(measured, clock));
    floorTimes.push_back(secondsOf(floor, clock));
  }
  return {median(measuredTimes), median(floorTimes)};
}

std::string milliseconds(double seconds) {
  // Figures below 10 ms keep two decimals: 0.0042 s gives "4.20 ms", and 0.1234 s gives "123.4
  // ms".
  return format(seconds < 0.01 ? "%.2f ms" : "%.1f ms", seconds * 1000);
}

std::string thousands(long long value) {
  const std::string digits = std::to_string(value);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const std::size_t left = digits.size() - i;
    // A comma goes wherever a multiple of three digits remains, but never right after the sign:
    // -123456 gives "-123,456".
    if (i > 0 && digits[i - 1] != '-' && left % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

void printRow(std::string_view benchmark, std::string_view measured, std::string_view floor,
              std::string_view ratio, std::string_view target, std::string_view result) {
  std::printf("%.*s\t%.*s\t%.*s\t%.*s\t%.*s\t%.*s\n", static_cast<int>(benchmark.size()),
              benchmark.data(), static_cast<int>(measured.size()), measured.data(),
              static_cast<int>(floor.size()), floor.data(), static_cast<int>(ratio.size()),
              ratio.data(), static_cast<int>(target.size()), target.data(),
              static_cast<int>(result.size()), result.data());
  // Flushing puts each row out at once, even when standard output is a pipe.
  std::fflush(stdout);
}

void printRatioRow(std::string_view benchmark, const Medians& times, std::string_view floorName,
                   double maxRatio) {
  const double ratio = times.measured / times.floor;
  printRow(benchmark, milliseconds(times.measured),
           milliseconds(times.floor) + " " + std::string(floorName), format("%.2f×", ratio),
           format("≤ %.1f×", maxRatio), ratio <= maxRatio ? "pass" : "FAIL");
}

void printMarginRow(std::string_view benchmark, const Medians& times, std::string_view floorName,
                    std::string_view floorShort, double marginMs) {
  // For example, measured 0.130 s against a floor of 0.020 s is 110 ms over. With a 100 ms margin
  // that is FAIL, and the target reads "(+110.0 ms)".
  const double overMs = (times.measured - times.floor) * 1000;
  char target[96];
  std::snprintf(target, sizeof target, "≤ %.*s + %.0f ms (+%.1f ms)",
                static_cast<int>(floorShort.size()), floorShort.data(), marginMs, overMs);
  printRow(benchmark, milliseconds(times.measured),
           milliseconds(times.floor) + " " + std::string(floorName),
           format("%.2f×", times.measured / times.floor), target,
           overMs <= marginMs ? "pass" : "FAIL");
}

long statusKib(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    // The colon keeps one field name from matching a longer one. atol skips the spaces after it
    // and stops at " kB".
    if (line.starts_with(field + ":")) return std::atol(line.c_str() + field.size() + 1);
  }
  // Also the result when the file cannot be opened.
  return -1;
}

void require(bool condition, std::string_view what) {
  if (!condition) throw std::runtime_error(std::string(what));
}

int runReportingFailure(std::string_view program, int (*body)(int, char**), int argc, char** argv) {
  try {
    // Only exceptions derived from std::exception are reported here.
    return body(argc, argv);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(program.size()), program.data(),
                 failure.what());
    return 1;
  }
}

}  // namespace bench
