/*
 * Formats and routes everything the tool prints. printOut writes to standard output and records
 * the errno of the first failed write in a file-local variable, then skips every later write;
 * finishOutput closes stdout, reports that error on standard error unless it is a broken pipe, and
 * turns an OK status into kExitFailed. failWith and failUsage write error lines of the form
 * "partshelf-cli: ..." to standard error and return the status to exit with. The text helpers
 * convert UTF-16 to UTF-8, either dropping the CR of each CR LF or escaping control characters as
 * \xHH. File and render errors map to English phrases and to JSON kind words, which fileFailure
 * combines into a Failure for failureJson.
 */
#include "output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "json_string.h"
#include "toolkit/command_line.h"
#include "toolkit/text.h"

namespace cli {

namespace {

// Shared by printOut and finishOutput; zero means every write so far arrived, and once set it is
// never cleared.
int outputError = 0;  // errno of the first failed write to standard output

// Only the first error is kept. A failed write that left errno at 0 is stored as EIO so that the
// failure is not mistaken for "no error".
void keepOutputError() {
  if (outputError == 0) outputError = errno != 0 ? errno : EIO;
}

}  // namespace

void printOut(std::string_view utf8) {
  // After a failure nothing more is written, so the kept errno stays that of the first failure; an
  // empty string needs no write at all.
  if (outputError != 0 || utf8.empty()) return;
  // Cleared so that keepOutputError sees only an errno set by this write.
  errno = 0;
  if (!toolkit::writeStandardOutput(utf8)) keepOutputError();
}

int finishOutput(int status) {
  errno = 0;
  // Closing flushes whatever is still buffered, so a failure that only shows at the flush is
  // caught too; stdout must not be written after this call.
  if (std::fclose(stdout) != 0) keepOutputError();
  if (outputError == 0) return status;
  // EPIPE means the reader closed the pipe; the status still becomes a failure, but no message is
  // printed.
  if (outputError != EPIPE) {
    printErr(std::string("partshelf-cli: standard output: ")
                 .append(std::strerror(outputError))
                 .append("\n"));
  }
  // A failure status from the caller is kept and only kExitOk becomes kExitFailed: 0 turns into 1,
  // while 2 stays 2.
  return status == kExitOk ? kExitFailed : status;
}
// Unlike printOut, nothing is recorded or skipped when this write fails.
void printErr(std::string_view utf8) {
  toolkit::writeStandardError(utf8);
}

std::string terminalText(std::u16string_view text) {
  std::u16string lf;
  lf.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A CR is dropped only when an LF follows it, so "a\r\nb" becomes "a\nb" while a lone CR is
    // kept.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    lf += text[i];
  }
  return toolkit::toUtf8(lf);
}

std::string shownText(std::u16string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::u16string shown;
  shown.reserve(text.size());
  for (const char16_t c : text) {
    // C0 controls, DEL and C1 (0x80–0x9F) are escaped, and every other code unit is copied. Here c
    // is at most 0x9F, so c >> 4 fits one hex digit: ESC 0x1B becomes \x1B.
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      shown += u"\\x";
      shown += static_cast<char16_t>(kHex[c >> 4]);
      shown += static_cast<char16_t>(kHex[c & 0xF]);
    } else {
      shown += c;
    }
  }
  return toolkit::toUtf8(shown);
}

std::string failureJson(const Failure& failure) {
  std::string json =
      "{\"kind\": " + jsonString(failure.kind) + ", \"message\": " + jsonString(failure.message);
  if (failure.line > 0) json += ", \"line\": " + std::to_string(failure.line);
  return json + "}";
}

int failWith(int status, std::string_view file, const Failure& failure) {
  std::string place(file);
  if (failure.line > 0) place += ":" + std::to_string(failure.line);
  return failWith(status, place, failure.message);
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

// English phrases for describe(). None, and any value the switch does not list, fall through to
// "no error".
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
  // A non-empty recoveryCopy means the file was left part-written, so the message names where its
  // earlier content is.
  if (!status.recoveryCopy.empty()) {
    text += "; it is left part-written, and its content from before is in " +
            toolkit::toUtf8(toolkit::textFromPath(status.recoveryCopy));
  }
  return text;
}

// Stable words for JSON, one for each error describe() puts into words.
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

// kind views a string literal returned by errorKind, so the Failure stays valid after status is
// gone.
Failure fileFailure(const toolkit::FileStatus& status) {
  return {errorKind(status.error), describe(status)};
}

// Only the reading errors count; ReadOnly, Busy, WriteFailed and None give false.
bool isInputError(toolkit::FileError error) {
  return error == toolkit::FileError::NotFound || error == toolkit::FileError::NotAFile ||
         error == toolkit::FileError::OpenFailed || error == toolkit::FileError::ReadFailed ||
         error == toolkit::FileError::TooLarge;
}

// None, and any value the switch does not list, fall through to "no error".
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

// The argument is decoded as the libraries take paths, then control characters are escaped for the
// message line.
std::string shownPath(std::string_view argument) {
  return shownText(pathText(argument));
}

}  // namespace cli
