#include "partshelf_read.h"

#include <filesystem>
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

}  // namespace

int readLikePartshelf(std::string_view file, std::int16_t ratio, libcore::PartCollection& parts,
                      libcore::ReadReport& report) {
  const std::u16string path = pathText(file);
  std::error_code error;
  const auto status = std::filesystem::status(toolkit::pathFromText(path), error);
  if (!std::filesystem::exists(status)) {
    return failWith(kExitUsage, shownPath(file), describe(toolkit::FileError::NotFound));
  }
  if (!std::filesystem::is_regular_file(status)) {
    return failWith(kExitUsage, shownPath(file), describe(toolkit::FileError::NotAFile));
  }

  report = libcore::readLibraryFile(parts, path, ratio, [] { return true; });
  if (report.failure == libcore::ReadFailure::Unreadable) {
    return failWith(kExitUsage, shownPath(file), describe(toolkit::FileError::ReadFailed));
  }
  const libcore::ReaderMessage* message = libcore::messageFor(report.outcome);
  if (!message) return kExitOk;
  // The message's own line break becomes a space: one error, one line.
  std::u16string text;
  std::u16string_view rest = message->text;
  for (std::size_t at = rest.find(u"\r\n"); at != std::u16string_view::npos;
       rest.remove_prefix(at + 2), at = rest.find(u"\r\n")) {
    text.append(rest.substr(0, at)).push_back(u' ');
  }
  text.append(rest);
  std::string shown = toolkit::toUtf8(text);
  if (const std::string cause = stopCause(report, parts.count()); !cause.empty()) {
    shown += " (" + cause + ")";
  }
  return failWith(kExitFailed, shownPath(file), shown);
}

}  // namespace cli
