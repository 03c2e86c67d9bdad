#pragma once
// What partshelf-cli prints and the exit statuses it ends with. Everything printed is UTF-8 with
// LF line ends, in English; errors go to standard error as "partshelf-cli: <file>: <cause>" (or
// "<file>:<line>: <cause>" for a fault at a line), and to JSON as one shape (Failure).
#include <string>
#include <string_view>

#include "libcore/render_error.h"
#include "toolkit/file_system.h"

namespace cli {

// Exit statuses shared by every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the command ran and found or met a failure
inline constexpr int kExitUsage = 2;   // bad arguments, or an input file that cannot be opened

// A failure as every command's JSON gives it: {"kind": ..., "message": ..., "line": N}, the line
// only where the failure is at one. The kinds are those of errorKind() and the findings of
// 'check' that stop partshelf's read, listed in the main help.
struct Failure {
  std::string_view kind;
  std::string message;  // as printed to standard error, after the file's name
  int line = 0;         // 1-based; 0 when the failure is not at a line
};
std::string failureJson(const Failure& failure);
// Prints the failure to standard error for `file` and returns `status`.
int failWith(int status, std::string_view file, const Failure& failure);

// Standard output is checked: the first write that fails is kept, later ones are skipped, and
// finishOutput() reports it.
void printOut(std::string_view utf8);
void printErr(std::string_view utf8);

// Closes standard output and returns the status to exit with: `status`, or kExitFailed (with a
// message) when something printed did not arrive. A reader that went away (a closed pipe, as
// after `| head`) is not worth a message.
int finishOutput(int status);

// A part's data for the terminal: UTF-8, each CR LF turned into LF.
std::string terminalText(std::u16string_view text);

// A name or a file name in a line of text output: UTF-8 with every control character (C0, DEL,
// C1) written as \xHH, so that no name can break the line, forge another, or send the terminal
// a command.
std::string shownText(std::u16string_view text);

// Prints "partshelf-cli: <file>: <cause>" to standard error and returns `status`.
int failWith(int status, std::string_view file, std::string_view cause);

// Prints "partshelf-cli: <cause>" and where to find the command's help, returns kExitUsage.
int failUsage(std::string_view command, std::string_view cause);

// What went wrong with a file, with the system's reason where it gave one.
std::string describe(const toolkit::FileStatus& status);
// What went wrong with a file as a word for JSON ("no-such-file", ...).
std::string_view errorKind(toolkit::FileError error);
// Both, as a failure.
Failure fileFailure(const toolkit::FileStatus& status);
// Whether a file with this error could not be read at all: an input error, kExitUsage.
bool isInputError(toolkit::FileError error);
// Why a part cannot be taken, in words.
std::string_view describe(libcore::RenderError error);

// A path given on the command line, as the libraries take paths, and as it is shown (shownText).
std::u16string pathText(std::string_view argument);
std::string shownPath(std::string_view argument);

}  // namespace cli
