#pragma once
// A library named on the command line: a file, or "-" for standard input. A pipe (a process
// substitution such as <(git show HEAD:parts.lib)) is read like standard input. The readers of
// the libraries take paths, so such a stream is first copied to a private temporary file.
#include <filesystem>
#include <string>
#include <string_view>

#include "toolkit/file_system.h"

namespace cli {

class InputFile {
 public:
  explicit InputFile(std::string argument);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Makes path() usable: a file must exist and be a regular file or a stream (a pipe, a
  // terminal), which is read to its end, as standard input is. Returns why it cannot be used.
  toolkit::FileError open();

  const std::filesystem::path& path() const { return path_; }
  // The argument as the command line gave it, and as messages show it.
  const std::string& argument() const { return argument_; }
  std::string shown() const;
  bool isStandardInput() const { return argument_ == "-"; }

 private:
  // Copies a stream's bytes to a private file that path() then names.
  toolkit::FileError keepCopy(const std::string& bytes);

  std::string argument_;
  std::filesystem::path path_;
  bool temporary_ = false;  // path_ is a copy of standard input, removed with this object
};

// All of standard input. Read once: a later call gives the same bytes again, so that a command
// that names "-" twice sees the same input twice.
const std::string& readStandardInput();

}  // namespace cli
