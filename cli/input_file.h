#pragma once
// A library named on the command line: a file, or "-" for standard input. The readers of the
// libraries take paths, so standard input is first copied to a private scratch file, which
// vanishes with the program.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/file_system.h"
#include "toolkit/scratch_file.h"

namespace cli {

class InputFile {
 public:
  explicit InputFile(std::string argument);
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Makes path() usable: a file must exist and be a regular file (and a save of it that was
  // interrupted is told of); standard input is read to its end. Returns why it cannot be used.
  toolkit::FileStatus open();

  const std::filesystem::path& path() const { return path_; }
  // The argument as the command line gave it, and as messages show it.
  const std::string& argument() const { return argument_; }
  std::string shown() const;
  bool isStandardInput() const { return argument_ == "-"; }

 private:
  std::string argument_;
  std::filesystem::path path_;
  toolkit::ScratchFile copy_;  // of standard input
};

// All of standard input; nothing when reading it failed.
std::optional<std::string> readStandardInput();

// Tells (on standard error) of every save of the library that was interrupted while it rewrote
// the library in place, and where its content from before that save is.
void noteInterruptedSaves(std::string_view argument, const std::filesystem::path& library);

}  // namespace cli
