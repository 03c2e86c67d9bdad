#pragma once
// A library named on the command line: a file, or "-" for standard input. A pipe (a process
// substitution such as <(git show HEAD:parts.lib)) is read like standard input. The readers of
// the libraries take paths, so such a stream is first copied to a private scratch file, which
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

  // Makes path() usable: a file must exist and be a regular file (a save of it that was
  // interrupted is told of) or a stream (a pipe, a terminal), which is read to its end, as
  // standard input is. Returns why it cannot be used.
  toolkit::FileStatus open();

  const std::filesystem::path& path() const { return path_; }
  // The argument as the command line gave it, and as messages show it.
  const std::string& argument() const { return argument_; }
  std::string shown() const;
  bool isStandardInput() const { return argument_ == "-"; }

 private:
  // Copies a stream's bytes to the scratch file that path() then names.
  toolkit::FileStatus keepCopy(const std::string& bytes);

  std::string argument_;
  std::filesystem::path path_;
  toolkit::ScratchFile copy_;  // of a stream
};

// All of standard input, nothing when reading it failed. Read once: a later call gives the same
// bytes again, so that a command that names "-" twice sees the same input twice.
const std::optional<std::string>& readStandardInput();

// Tells (on standard error) of every save of the library that was interrupted while it rewrote
// the library in place, and where its content from before that save is.
void noteInterruptedSaves(std::string_view argument, const std::filesystem::path& library);

}  // namespace cli
