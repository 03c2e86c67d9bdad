#include "partshelf_read.h"

#include <string>

#include "libcore/reader_messages.h"
#include "output.h"
#include "toolkit/text.h"

namespace cli {
namespace {

// The cause of a read that stopped, for the bracket after partshelf's message.
std::string stopCause(const libcore::ReadReport& report, int partsRead) {
  switch (report.failure) {
    case libcore::ReadFailure::Empty:
      return "the file is empty";
    case libcore::ReadFailure::TooLarge:
      return "the file is too large";
    case libcore::ReadFailure::TooManyParts:
      return "more than 32,767 parts";
    case libcore::ReadFailure::BadPart:
      return "part " + std::to_string(partsRead + 1) + ": " +
             std::string(describe(report.renderError));
    case libcore::ReadFailure::Unreadable:
    case libcore::ReadFailure::None:
      break;
  }
  return {};
}

PartshelfRead failed(const InputFile& file, int status, std::string_view error,
                     std::string message) {
  failWith(status, file.shown(), message);
  return {status, {}, std::string(error), std::move(message)};
}

}  // namespace

PartshelfRead readLikePartshelf(InputFile& file, libcore::Document& document,
                                libcore::PreviewCache& previews) {
  if (const toolkit::FileError error = file.open(); error != toolkit::FileError::None) {
    return failed(file, kExitUsage, errorKind(error), std::string(describe(error)));
  }
  const libcore::ReadReport report = libcore::readLibraryFile(
      document, toolkit::textFromPath(file.path()), previews, [] { return true; });
  if (report.failure == libcore::ReadFailure::Unreadable) {
    const toolkit::FileError error = toolkit::FileError::ReadFailed;
    return failed(file, kExitUsage, errorKind(error), std::string(describe(error)));
  }
  const libcore::ReaderMessage* message = libcore::messageFor(report.outcome);
  if (!message) return {kExitOk, report, {}, {}};
  // The message's own line break becomes a space: one error, one line.
  std::u16string text;
  std::u16string_view rest = message->text;
  for (std::size_t at = rest.find(u"\r\n"); at != std::u16string_view::npos;
       rest.remove_prefix(at + 2), at = rest.find(u"\r\n")) {
    text.append(rest.substr(0, at)).push_back(u' ');
  }
  text.append(rest);
  std::string shown = toolkit::toUtf8(text);
  if (const std::string cause = stopCause(report, document.count()); !cause.empty()) {
    shown.append(" (").append(cause).append(")");
  }
  PartshelfRead read = failed(
      file, kExitFailed,
      report.outcome == libcore::ReadOutcome::NotALibrary ? "not-a-library" : "read-error", shown);
  read.report = report;
  return read;
}

}  // namespace cli
