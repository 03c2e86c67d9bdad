/*
 * Fills a LibraryVersion from one input file. A file of zero bytes becomes an empty library with
 * no parts and is never parsed. Anything else goes through readLikePartshelf, and list then gets
 * one name-and-data pair per document part, in list order, so the document has to outlive list.
 */
#include "library_version.h"

#include <filesystem>

#include "output.h"
#include "partshelf_read.h"
#include "preview/part_preview.h"

namespace cli {

LibraryVersion::LibraryVersion()
    : document(libcore::DataCheck{}), previews(document, preview::drawPartPreview) {}

int readVersion(InputFile& file, LibraryVersion& version) {
  if (file.open() == toolkit::FileError::None) {
    std::error_code error;
    // Only a file that opened and whose size reads as 0 takes this path; a size error, such as
    // from a source without a size, falls through to the normal read.
    if (std::filesystem::file_size(file.path(), error) == 0 && !error) {
      version.empty = true;
      version.kind = libcore::FileKind::Library;
      return kExitOk;
    }
  }
  const PartshelfRead read = readLikePartshelf(file, version.document, version.previews);
  if (read.status != kExitOk) return read.status;
  version.kind = read.report.kind;
  version.list.reserve(version.document.count());
  for (int pos = 0; pos < version.document.count(); ++pos)
    version.list.push_back({version.document.entry(pos).name, version.document.dataOf(pos)});
  return kExitOk;
}

}  // namespace cli
