#include "output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "toolkit/command_line.h"
#include "toolkit/text.h"

namespace cli {

namespace {

int outputError = 0;  // errno of the first failed write to standard output

void keepOutputError() {
  if (outputError == 0) outputError = errno != 0 ? errno : EIO;
}

}  // namespace

void printOut(std::string_view utf8) {
  if (outputError != 0 || utf8.empty()) return;
  errno = 0;
  if (!toolkit::writeStandardOutput(utf8)) keepOutputError();
}

int finishOutput(int status) {
  errno = 0;
  if (std::fclose(stdout) != 0) keepOutputError();
  if (outputError == 0) return status;
  if (outputError != EPIPE) {
    printErr(std::string("partshelf-cli: standard output: ")
                 .append(std::strerror(outputError))
                 .append("\n"));
  }
  return status == kExitOk ? kExitFailed : status;
}
void printErr(std::string_view utf8) {
  toolkit::writeStandardError(utf8);
}

std::string terminalText(std::u16string_view text) {
  std::u16string lf;
  lf.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    lf += text[i];
  }
  return toolkit::toUtf8(lf);
}

int failWith(int status, std::string_view file, std::string_view cause) {
  printErr(std::string("partshelf-cli: ").append(file).append(": ").append(cause).append("\n"));
  return status;
}

int failUsage(std::string_view command, std::string_view cause) {
  printErr(std::string("partshelf-cli: ")
               .append(cause)
               .append("\nTry 'partshelf-cli ")
               .append(command)
               .append(command.empty() ? "" : " ")
               .append("--help'.\n"));
  return kExitUsage;
}

namespace {

std::string_view kindOf(toolkit::FileError error) {
  switch (error) {
    case toolkit::FileError::NotFound:
      return "no such file";
    case toolkit::FileError::NotAFile:
      return "not a regular file";
    case toolkit::FileError::OpenFailed:
      return "cannot be opened";
    case toolkit::FileError::ReadFailed:
      return "cannot be read";
    case toolkit::FileError::TooLarge:
      return "too large (the largest file read is 2 GiB)";
    case toolkit::FileError::ReadOnly:
      return "is read-only";
    case toolkit::FileError::Busy:
      return "is being changed by another program (still locked after a few seconds)";
    case toolkit::FileError::WriteFailed:
      return "cannot be written";
    case toolkit::FileError::None:
      break;
  }
  return "no error";
}

}  // namespace

std::string describe(const toolkit::FileStatus& status) {
  std::string text(kindOf(status.error));
  // "No such file" says all there is to say; elsewhere the system's words tell why.
  if (status.reason && status.error != toolkit::FileError::NotFound) {
    text += " (" + status.reason.message() + ")";
  }
  return text;
}

std::string_view errorKind(toolkit::FileError error) {
  switch (error) {
    case toolkit::FileError::NotFound:
      return "no-such-file";
    case toolkit::FileError::NotAFile:
      return "not-a-file";
    case toolkit::FileError::OpenFailed:
      return "cannot-open";
    case toolkit::FileError::ReadFailed:
      return "cannot-read";
    case toolkit::FileError::TooLarge:
      return "too-large";
    case toolkit::FileError::ReadOnly:
      return "read-only";
    case toolkit::FileError::Busy:
      return "busy";
    case toolkit::FileError::WriteFailed:
      return "cannot-write";
    case toolkit::FileError::None:
      break;
  }
  return "none";
}

std::string_view describe(libcore::RenderError error) {
  switch (error) {
    case libcore::RenderError::Conversion:
      return "a drawing value is not a number";
    case libcore::RenderError::Overflow:
      return "a drawing value is out of range";
    case libcore::RenderError::Capacity:
      return "more than 10,000 lands, lines and flashes";
    case libcore::RenderError::DuplicateName:
      return "its name is used by an earlier part";
    case libcore::RenderError::None:
      break;
  }
  return "no error";
}

std::u16string pathText(std::string_view argument) {
  return toolkit::fromSystemUtf8(argument);
}

std::string shownPath(std::string_view argument) {
  return toolkit::toUtf8(pathText(argument));
}

}  // namespace cli
