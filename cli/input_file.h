#pragma once
// A library named on the command line: a file, or "-" for standard input. The readers of the
// libraries take paths, so standard input is first copied to a private temporary file.
#include <filesystem>
#include <string>
#include <string_view>

#include "toolkit/file_system.h"

namespace cli {

class InputFile {
 public:
  // Whether a named pipe (a shell's <(git show HEAD:parts.lib)) is read to its end like standard
  // input, or refused as not a regular file.
  enum class Pipes { Refused, Read };

  explicit InputFile(std::string argument, Pipes pipes = Pipes::Refused);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Makes path() usable: a file must exist and be a regular file; standard input is read to its
  // end. Returns why it cannot be used.
  toolkit::FileError open();

  const std::filesystem::path& path() const { return path_; }
  // The argument as the command line gave it, and as messages show it.
  const std::string& argument() const { return argument_; }
  std::string shown() const;
  bool isStandardInput() const { return argument_ == "-"; }

 private:
  std::string argument_;
  std::filesystem::path path_;
  Pipes pipes_;
  bool temporary_ = false;  // path_ is a copy of standard input or a pipe, removed with this object
};

// All of standard input.
std::string readStandardInput();

}  // namespace cli
