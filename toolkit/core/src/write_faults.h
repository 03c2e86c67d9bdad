#pragma once
// Where tests make the file operations fail or wait (failAfter() and pauseAt() in file_system.h):
// the operations make these calls instead of the native ones they wrap, each of which passes its
// fault point first.
#include <filesystem>
#include <string_view>
#include <system_error>

#include "native_file.h"
#include "toolkit/file_system.h"

namespace toolkit::faults {

// The failure injected for this pass through `point`, after its pause; none mostly.
std::error_code pass(FaultPoint point);

std::error_code write(native::File& file, std::string_view bytes);                   // Write
std::error_code inspect(const std::filesystem::path& path, native::FileInfo& info);  // Inspect
std::error_code inspect(const native::File& file, native::FileInfo& info);           // Inspect
std::error_code tryLock(native::File& file, native::LockKind kind);                  // Lock
std::error_code replace(native::File& temporary, const std::filesystem::path& temporaryPath,
                        const std::filesystem::path& target, bool targetExists);  // Replace
std::error_code rename(const std::filesystem::path& from,
                       const std::filesystem::path& to);    // Replace
std::error_code remove(const std::filesystem::path& file);  // Remove

}  // namespace toolkit::faults
