#include "partshelf_read.h"

#include <algorithm>
#include <string>

#include "library_check.h"
#include "toolkit/text.h"

namespace cli {
namespace {

// The findings of 'check' that refuse a file or stop partshelf's read.
constexpr std::string_view kStops[] = {"empty-file",  "not-a-library",  "header-without-crlf",
                                       "bad-drawing", "duplicate-name", "too-many-parts"};

// The fault a refused or stopped read met, as 'check' tells it: the first finding that refuses
// the file or stops the read. Only the failing read pays for this second look at the file.
Failure stopOf(const InputFile& file) {
  const toolkit::ReadResult bytes = toolkit::readWholeFile(file.path());
  if (bytes.error != toolkit::FileError::None) return fileFailure(bytes.error);
  for (Finding& finding : checkLibrary(bytes.bytes)) {
    if (std::ranges::find(kStops, finding.code) != std::end(kStops)) {
      return {finding.code, std::move(finding.message), finding.line};
    }
  }
  // The file changed since it was read.
  return fileFailure(toolkit::FileError::ReadFailed);
}

PartshelfRead failed(const InputFile& file, int status, Failure failure) {
  failWith(status, file.shown(), failure);
  return {status, {}, std::move(failure)};
}

}  // namespace

PartshelfRead readLikePartshelf(InputFile& file, libcore::Document& document,
                                libcore::PreviewCache& previews) {
  if (const toolkit::FileStatus error = file.open(); error != toolkit::FileError::None) {
    return failed(file, kExitUsage, fileFailure(error));
  }
  const libcore::ReadReport report = libcore::readLibraryFile(
      document, toolkit::textFromPath(file.path()), previews, [] { return true; });
  switch (report.failure) {
    case libcore::ReadFailure::Unreadable:
      return failed(file, kExitUsage,
                    fileFailure(report.fileStatus != toolkit::FileError::None
                                    ? report.fileStatus
                                    : toolkit::FileStatus(toolkit::FileError::ReadFailed)));
    case libcore::ReadFailure::TooLarge:
      return failed(file, kExitUsage, fileFailure(toolkit::FileError::TooLarge));
    default:
      break;
  }
  if (report.outcome == libcore::ReadOutcome::Read ||
      report.outcome == libcore::ReadOutcome::BoardDeclined) {
    return {kExitOk, report, std::nullopt};
  }
  PartshelfRead read = failed(file, kExitFailed, stopOf(file));
  read.report = report;
  return read;
}

}  // namespace cli
