/*
 * Answers two questions about a document's file: whether it is a board file, by the kind it was
 * read as or by its path's name, and what saving to a target would risk when the target is the
 * document's own file.
 */
#include "libcore/document_source.h"

#include "libcore/document.h"
#include "toolkit/board_file.h"
#include "toolkit/file_system.h"
#include "toolkit/text.h"

namespace libcore {

bool isBoardDocument(const Document& document) {
  return document.source().kind == FileKind::Board ||
         toolkit::library_format::hasBoardName(toolkit::pathFromText(document.file()));
}

OverwriteRisk overwriteRisk(const Document& document, std::u16string_view target) {
  const std::filesystem::path current = toolkit::pathFromText(document.file());
  const std::filesystem::path file = toolkit::pathFromText(target);
  // A document with no file, or a target that is another file, risks nothing.
  if (document.file().empty() || !toolkit::isSameFile(current, file)) return {};
  const DocumentSource& source = document.source();
  // Reports that the target is the same file, whether it was read only in part, the parts read,
  // and whether the file changed since its snapshot.
  return {true, !source.readWhole, source.partsRead, source.snapshot.changedAt(file)};
}

}  // namespace libcore
