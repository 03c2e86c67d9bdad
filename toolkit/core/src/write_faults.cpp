// Fault injection for tests, and writeAll(), which honours it.
#include "write_faults.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <mutex>

namespace toolkit {
namespace {

// The array has one slot per point up to Inspect, so faultAt indexes inside it only while Inspect
// stays the last enumerator.
constexpr std::size_t kPoints = static_cast<std::size_t>(FaultPoint::Inspect) + 1;

struct Fault {
  std::atomic<int> passesLeft{-1};  // passes still allowed to succeed; negative: no fault
  std::error_code reason;
  std::function<void()> pause;
};

std::mutex faultsMutex;  // guards reason and pause
std::array<Fault, kPoints> faultsByPoint;
std::atomic<bool> anyInjected{false};  // spares every pass the mutex in normal use

Fault& faultAt(FaultPoint point) {
  return faultsByPoint[static_cast<std::size_t>(point)];
}

}  // namespace

std::error_code faults::pass(FaultPoint point) {
  if (!anyInjected.load()) return {};
  Fault& fault = faultAt(point);
  // Reason and pause are copied under the lock and the pause runs after it is released. This lets
  // a pause block or call pauseAt or clearWriteFaults without deadlocking on faultsMutex.
  std::function<void()> pause;
  std::error_code reason;
  {
    const std::lock_guard<std::mutex> guard(faultsMutex);
    pause = fault.pause;
    reason = fault.reason;
  }
  if (pause) pause();
  // The count goes down once per pass and stays at 0 once reached. With failAfter(point, 2),
  // passes one and two succeed and every later pass returns the reason. A failed compare_exchange
  // reloads allowed, so concurrent passes each take a distinct count.
  int allowed = fault.passesLeft.load();
  while (allowed >= 0) {
    if (allowed == 0) return reason;
    if (fault.passesLeft.compare_exchange_weak(allowed, allowed - 1)) break;
  }
  return {};
}

std::error_code faults::write(native::File& file, std::string_view bytes) {
  if (const std::error_code injected = pass(FaultPoint::Write)) return injected;
  return file.write(bytes);
}

std::error_code faults::inspect(const std::filesystem::path& path, native::FileInfo& info) {
  if (const std::error_code injected = pass(FaultPoint::Inspect)) return injected;
  return native::inspect(path, info);
}

std::error_code faults::inspect(const native::File& file, native::FileInfo& info) {
  if (const std::error_code injected = pass(FaultPoint::Inspect)) return injected;
  return file.info(info);
}

std::error_code faults::tryLock(native::File& file, native::LockKind kind) {
  if (const std::error_code injected = pass(FaultPoint::Lock)) return injected;
  return file.tryLock(kind);
}

std::error_code faults::replace(native::File& temporary, const std::filesystem::path& temporaryPath,
                                const std::filesystem::path& target, bool targetExists) {
  if (const std::error_code injected = pass(FaultPoint::Replace)) return injected;
  return native::replace(temporary, temporaryPath, target, targetExists);
}

std::error_code faults::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Rename shares the Replace point, so a count set there covers both replace and rename passes.
  if (const std::error_code injected = pass(FaultPoint::Replace)) return injected;
  return native::renameFile(from, to);
}

std::error_code faults::remove(const std::filesystem::path& file) {
  if (const std::error_code injected = pass(FaultPoint::Remove)) return injected;
  return native::removeFile(file);
}

bool writeAll(int fd, std::string_view bytes) {
  // An injected failure is reported the way writeDescriptor's callers expect from a failed write:
  // false, with errno set to the injected code.
  if (const std::error_code injected = faults::pass(FaultPoint::Write)) {
    errno = injected.value();
    return false;
  }
  return native::writeDescriptor(fd, bytes);
}

void failAfter(FaultPoint point, int calls, std::error_code reason) {
  Fault& fault = faultAt(point);
  {
    const std::lock_guard<std::mutex> guard(faultsMutex);
    fault.reason = reason;
  }
  // A negative count is clamped to 0, so the very next pass fails.
  fault.passesLeft.store(calls < 0 ? 0 : calls);
  // The flag is raised only after the fault is stored, so a pass that sees it finds the fault in
  // place.
  anyInjected.store(true);
}

void pauseAt(FaultPoint point, std::function<void()> pause) {
  {
    const std::lock_guard<std::mutex> guard(faultsMutex);
    faultAt(point).pause = std::move(pause);
  }
  anyInjected.store(true);
}

void failWritesAfter(int calls) {
  failAfter(FaultPoint::Write, calls, std::make_error_code(std::errc::io_error));
}

void clearWriteFaults() {
  const std::lock_guard<std::mutex> guard(faultsMutex);
  for (Fault& fault : faultsByPoint) {
    // Setting every count back to -1 and lowering the flag returns pass() to its fast path that
    // does nothing.
    fault.passesLeft.store(-1);
    fault.reason.clear();
    fault.pause = nullptr;
  }
  anyInjected.store(false);
}

}  // namespace toolkit
