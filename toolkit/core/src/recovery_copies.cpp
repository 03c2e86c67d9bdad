// Finding the recovery copies that interrupted rewrites in place left beside a library.
#include <algorithm>

#include "save_files.h"
#include "toolkit/file_system.h"

namespace toolkit {

std::vector<std::filesystem::path> recoveryCopiesOf(const std::filesystem::path& library) {
  const std::filesystem::path target = save_files::resolvedTarget(library);
  std::vector<std::filesystem::path> copies;
  for (const std::filesystem::path& copy : save_files::find(target, save_files::Kind::Recovery)) {
    // A save still running holds its copy locked.
    if (save_files::isAbandoned(copy)) copies.push_back(copy);
  }
  std::error_code error;
  std::sort(copies.begin(), copies.end(), [&error](const auto& a, const auto& b) {
    return std::filesystem::last_write_time(a, error) < std::filesystem::last_write_time(b, error);
  });
  return copies;
}

}  // namespace toolkit
