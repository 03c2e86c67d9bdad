/*
 * Creates a uniquely named folder under the system temporary directory with mkdtemp, which fills
 * in the XXXXXX part of the pattern in place. The destructor deletes the folder and everything in
 * it, and write puts each file there through an atomic write.
 */
#include "workspace.h"

#include <stdlib.h>

#include "measure.h"
#include "toolkit/file_system.h"

namespace bench {

Workspace::Workspace() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "partshelf-bench-XXXXXX").native();
  require(::mkdtemp(pattern.data()) != nullptr, "cannot make a temporary folder");
  folder_ = pattern;
}

Workspace::~Workspace() {
  std::error_code error;
  // The error_code overload keeps the destructor from throwing when the removal fails.
  std::filesystem::remove_all(folder_, error);
}

std::filesystem::path Workspace::write(const std::string& name, const std::string& bytes) const {
  require(toolkit::writeFileAtomically(file(name), bytes) == toolkit::FileError::None,
          "cannot write " + name);
  return file(name);
}

}  // namespace bench
