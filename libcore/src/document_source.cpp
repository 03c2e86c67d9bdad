#include "libcore/document_source.h"

#include "libcore/document.h"
#include "toolkit/codepage.h"
#include "toolkit/file_system.h"
#include "toolkit/library_format.h"
#include "toolkit/text.h"

namespace libcore {
namespace {

bool hasBoardName(std::u16string_view path) {
  if (path.size() <= 3) return false;
  const std::u16string_view ending = path.substr(path.size() - 3);
  constexpr std::u16string_view kLower = u"pcb";
  constexpr std::u16string_view kUpper = u"PCB";
  for (std::size_t i = 0; i < ending.size(); ++i) {
    if (ending[i] != kLower[i] && ending[i] != kUpper[i]) return false;
  }
  return true;
}

}  // namespace

bool isBoardDocument(const Document& document) {
  return document.source().kind == FileKind::Board || hasBoardName(document.file());
}

bool isBoardFile(std::u16string_view path) {
  if (hasBoardName(path)) return true;
  using namespace toolkit::library_format;
  // Recognised as the reader recognises it, in the decoded text.
  const toolkit::ReadResult contents = toolkit::readWholeFile(toolkit::pathFromText(path));
  if (contents.error != toolkit::FileError::None) return false;
  const std::u16string text = toolkit::decodeCp932(contents.bytes);
  return text.find(kBoardHeader) != std::u16string::npos &&
         text.find(std::u16string(kHeader) + std::u16string(kLineEnd)) == std::u16string::npos;
}

OverwriteRisk overwriteRisk(const Document& document, std::u16string_view target) {
  const std::filesystem::path current = toolkit::pathFromText(document.file());
  const std::filesystem::path file = toolkit::pathFromText(target);
  if (document.file().empty() || !toolkit::isSameFile(current, file)) return {};
  const DocumentSource& source = document.source();
  return {true, !source.readWhole, source.partsRead, source.snapshot.changedAt(file)};
}

}  // namespace libcore
