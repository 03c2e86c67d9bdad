// The replacement of a folder as a whole, over the native layer.
#include "toolkit/folder_replacement.h"

#include <csignal>
#include <system_error>

#include "native_file.h"
#include "save_files.h"
#include "write_faults.h"

namespace toolkit {
namespace {

constexpr int kStopSignals[] = {
    SIGINT,
    SIGTERM,
#if defined(SIGHUP)
    SIGHUP,
#endif
};
constexpr std::size_t kStopSignalCount = sizeof kStopSignals / sizeof kStopSignals[0];

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void noteStopSignal(int signal) {
  stopSignal = signal;
}

// While a folder is filled, an interrupt or termination only notes itself: the run stops at its
// next step, removes what it made, and then ends by the signal.
class StopSignals {
 public:
  StopSignals() {
    stopSignal = 0;
    for (std::size_t i = 0; i < kStopSignalCount; ++i)
      previous_[i] = std::signal(kStopSignals[i], noteStopSignal);
  }
  ~StopSignals() {
    for (std::size_t i = 0; i < kStopSignalCount; ++i)
      std::signal(kStopSignals[i], previous_[i]);
    if (stopSignal != 0) std::raise(stopSignal);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  static bool arrived() { return stopSignal != 0; }

 private:
  void (*previous_[kStopSignalCount])(int);
};

std::string why(const std::error_code& reason) {
  return reason ? reason.message() : std::make_error_code(std::errc::io_error).message();
}

const std::string kInterrupted = "interrupted";

std::filesystem::path parentOf(const std::filesystem::path& folder) {
  return folder.has_parent_path() ? folder.parent_path() : std::filesystem::path(".");
}

// ".NAME" + kind + six letters or digits: the names a run gives its folders beside NAME.
std::filesystem::path besidePattern(const std::filesystem::path& folder, std::string_view kind) {
  return parentOf(folder) / (std::filesystem::path(".").native() + folder.filename().native() +
                             std::filesystem::path(std::string(kind)).native() +
                             std::filesystem::path("XXXXXX").native());
}

bool isBesideName(const std::filesystem::path& entry, const std::filesystem::path& folder) {
  return save_files::isUniqueName(entry, besidePattern(folder, ".new-")) ||
         save_files::isUniqueName(entry, besidePattern(folder, ".old-"));
}

// Removes those files of the folder that `isOwn` names (never a folder, and never through a link),
// then the folder where nothing else is left in it. False when the folder stays.
template <typename IsOwn>
bool removeOwnFiles(const std::filesystem::path& folder, IsOwn isOwn) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (isOwn(entry.path().filename()) && !entry.is_directory(error)) {
      faults::remove(entry.path());
    }
  }
  return !native::removeFolder(folder);
}

}  // namespace

struct FolderReplacement::Fresh {
  native::Folder folder;
  std::filesystem::path path;
  std::vector<std::filesystem::path> added;
  StopSignals signals;
};

FolderReplacement::FolderReplacement(std::filesystem::path folder,
                                     std::function<bool(const std::filesystem::path&)> isOwnFile)
    : folder_(std::move(folder)), isOwnFile_(std::move(isOwnFile)) {
  if (!folder_.has_filename()) folder_ = folder_.parent_path();
}

FolderReplacement::~FolderReplacement() {
  if (fresh_ && !fresh_->path.empty()) {
    fresh_->folder.release();
    removeOwnFiles(fresh_->path, [this](const std::filesystem::path& name) {
      return std::find(fresh_->added.begin(), fresh_->added.end(), name) != fresh_->added.end();
    });
  }
  fresh_.reset();  // after which a signal that arrived meanwhile ends the program
}

std::string FolderReplacement::open() {
  // What killed runs left: folders of our names that no run holds.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(parentOf(folder_), error)) {
    if (isBesideName(entry.path(), folder_) && entry.is_directory(error) &&
        !entry.is_symlink(error) && !native::isFolderInUse(entry.path())) {
      removeOwnFiles(entry.path(), isOwnFile_);
    }
  }
  auto fresh = std::make_unique<Fresh>();
  std::error_code reason;
  for (int attempt = 0; attempt < 100; ++attempt) {
    fresh->path = save_files::uniqueName(besidePattern(folder_, ".new-"));
    reason = fresh->folder.createNew(fresh->path);
    if (!native::isTaken(reason)) break;
  }
  if (reason) return why(reason);
  fresh_ = std::move(fresh);
  native::File old;
  if (std::filesystem::is_directory(std::filesystem::symlink_status(folder_, error)) &&
      !old.open(folder_, {native::Access::Read, false, false})) {
    native::shareLikeFolder(old, fresh_->folder.file());
  }
  return {};
}

std::string FolderReplacement::add(const std::string& name, std::string_view bytes) {
  if (!fresh_ || fresh_->path.empty())
    return why(std::make_error_code(std::errc::bad_file_descriptor));
  if (StopSignals::arrived()) return kInterrupted;
  native::File file;
  if (const std::error_code reason = fresh_->folder.createFile(name, file)) return why(reason);
  fresh_->added.push_back(name);
  std::error_code reason = faults::write(file, bytes);
  if (const std::error_code closed = file.close(); !reason) reason = closed;
  return reason ? why(reason) : std::string();
}

std::string FolderReplacement::commit(const std::vector<std::filesystem::path>& oldFiles) {
  if (!fresh_ || fresh_->path.empty())
    return why(std::make_error_code(std::errc::bad_file_descriptor));
  if (StopSignals::arrived()) return kInterrupted;
  std::error_code error;
  // A missing folder is simply renamed into place, unless another run put one there meanwhile.
  if (!std::filesystem::exists(std::filesystem::symlink_status(folder_, error))) {
    if (const std::error_code reason = native::renameHeld(fresh_->folder, folder_)) {
      return why(reason);
    }
    fresh_->path.clear();
    return {};
  }
  // Swapped in one step where the system can, so a reader sees the old set or the new one; else
  // the old folder steps aside first.
  std::filesystem::path old = fresh_->path;
  std::error_code reason = native::exchange(fresh_->folder, folder_);
  if (native::isUnsupported(reason)) {
    old = save_files::uniqueName(besidePattern(folder_, ".old-"));
    reason = faults::rename(folder_, old);
    if (!reason) {
      reason = native::renameHeld(fresh_->folder, folder_);
      if (reason) faults::rename(old, folder_);  // the old set back in place
    }
  }
  if (reason) return why(reason);
  fresh_->path.clear();
  if (!removeOwnFiles(old, [&oldFiles](const std::filesystem::path& name) {
        return std::find(oldFiles.begin(), oldFiles.end(), name) != oldFiles.end();
      })) {
    leftOver_ = old;
  }
  return {};
}

}  // namespace toolkit
