// Finding the recovery copies that interrupted rewrites in place left beside a library.
#include <algorithm>

#include "native_file.h"
#include "save_files.h"
#include "toolkit/file_system.h"

namespace toolkit {

std::vector<std::filesystem::path> recoveryCopiesOf(const std::filesystem::path& library) {
  const std::filesystem::path target = save_files::resolvedTarget(library);
  native::FileInfo info;
  const bool exists = !native::inspect(target, info);
  std::vector<std::filesystem::path> copies =
      save_files::leftRecoveryCopies(target, exists ? &info : nullptr);
  std::error_code error;
  std::sort(copies.begin(), copies.end(), [&error](const auto& a, const auto& b) {
    return std::filesystem::last_write_time(a, error) < std::filesystem::last_write_time(b, error);
  });
  return copies;
}

}  // namespace toolkit
