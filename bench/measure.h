#pragma once
// Timing and the result rows every benchmark program prints. Each row is one tab-separated line
// (benchmark, measured, floor, ratio, target, result) that scripts/bench lays out as a table.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// One timed piece of work, with untimed preparation before each run (restoring a file, dropping
// the previous result).
struct Task {
  std::function<void()> timed;
  std::function<void()> prepare = [] {};
};

// What a benchmark's time is: the processor time of this process (user and system, page faults
// included), for work that waits for nothing, so that other programs on a shared machine disturb
// it little; or the time on the clock, for work that waits for the disk.
// A benchmark that runs a program counts the processor time of the child processes it has waited
// for as well.
enum class Clock { Processor, ProcessorWithChildren, Wall };

// The number of runs asked for on the command line of a benchmark whose one option is
// "--repetitions N" (5 without it); nothing, after printing the usage line of `program`, for any
// other argument.
std::optional<int> repetitionsFrom(int argc, char** argv, std::string_view program);

// The middle value, or the mean of the two middle ones.
double median(std::vector<double> values);

// Seconds of processor time this process has used.
double processorSeconds();

struct Medians {
  double measured = 0;  // seconds
  double floor = 0;
};

// Median seconds of `repetitions` runs of each task, after one untimed warm-up run of each (which
// also brings the files into the page cache). The two tasks take turns, so a slow moment of a
// shared machine hits both alike.
Medians medianSeconds(int repetitions, const Task& measured, const Task& floor, Clock clock);

// "123.4 ms"
std::string milliseconds(double seconds);
// "32,767"
std::string thousands(long long value);

// result: "pass", "FAIL" or "info" (a figure without a target).
void printRow(std::string_view benchmark, std::string_view measured, std::string_view floor,
              std::string_view ratio, std::string_view target, std::string_view result);

// A row for measured / floor against a highest allowed ratio.
void printRatioRow(std::string_view benchmark, const Medians& times, std::string_view floorName,
                   double maxRatio);

// A row for measured against the floor plus a margin: the target "≤ <floorShort> + <margin> ms",
// for work whose cost beside the floor is to stay below what a user notices.
void printMarginRow(std::string_view benchmark, const Medians& times, std::string_view floorName,
                    std::string_view floorShort, double marginMs);

// A memory figure of this process from /proc/self/status in KiB ("VmHWM": peak resident memory,
// "VmRSS": resident memory now), or -1.
long statusKib(const std::string& field);

// Throws std::runtime_error when a benchmark did not do what it was to measure; the programs
// report it and end with status 1, their temporary files removed on the way.
void require(bool condition, std::string_view what);

// Runs a benchmark program's body; a failure it throws is printed as "<program>: <what>" and
// ends the program with status 1.
int runReportingFailure(std::string_view program, int (*body)(int, char**), int argc, char** argv);

}  // namespace bench
