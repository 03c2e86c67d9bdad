#include "libcore/document_source.h"

#include "libcore/part_collection.h"
#include "toolkit/file_system.h"
#include "toolkit/text.h"

namespace libcore {

bool isBoardDocument(const PartCollection& parts) {
  if (parts.source().kind == FileKind::Board) return true;
  const std::u16string& path = parts.currentFile();
  if (path.size() <= 3) return false;
  const std::u16string_view ending = std::u16string_view(path).substr(path.size() - 3);
  constexpr std::u16string_view kLower = u"pcb";
  constexpr std::u16string_view kUpper = u"PCB";
  for (std::size_t i = 0; i < ending.size(); ++i) {
    if (ending[i] != kLower[i] && ending[i] != kUpper[i]) return false;
  }
  return true;
}

OverwriteRisk overwriteRisk(const PartCollection& parts, std::u16string_view target) {
  const std::filesystem::path current = toolkit::pathFromText(parts.currentFile());
  const std::filesystem::path file = toolkit::pathFromText(target);
  if (parts.currentFile().empty() || !toolkit::isSameFile(current, file)) return {};
  const DocumentSource& source = parts.source();
  return {!source.readWhole, source.partsRead, source.snapshot.changedAt(file)};
}

}  // namespace libcore
