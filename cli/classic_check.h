#pragma once
// The lint behind 'partshelf-cli check --classic': what partshelf1 would not read as the file's
// text suggests.
#include <filesystem>
#include <vector>

#include "library_check.h"
#include "toolkit/file_system.h"

namespace cli {

struct ClassicCheck {
  std::vector<Finding> findings;  // in line order
  toolkit::FileError error = toolkit::FileError::None;
};

// Checks a library file by partshelf1's line rules.
ClassicCheck checkClassicLibrary(const std::filesystem::path& library);

}  // namespace cli
