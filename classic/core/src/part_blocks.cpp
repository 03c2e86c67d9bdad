// Reading every block of a library in one pass.
#include <optional>

#include "classic/library_file.h"
#include "library_lines.h"
#include "line_collector.h"
#include "toolkit/codepage.h"

namespace classic {

PartBlockList readPartBlocks(const std::filesystem::path& library) {
  const toolkit::ReadResult file = toolkit::readWholeFile(library);
  if (file.error != toolkit::FileError::None) return {{}, file.error};

  PartBlockList list;
  std::optional<LineCollector> data;  // the lines of the open block, if one is open
  const auto closeBlock = [&](bool ended) {
    if (!data) return;
    list.blocks.back().data = toolkit::decodeCp932(data->joined());
    list.blocks.back().ended = ended;
    data.reset();
  };

  LineReader lines(file.bytes);
  int lineNumber = 0;
  while (const auto line = lines.next()) {
    ++lineNumber;
    if (isHeaderLine(*line)) {
      closeBlock(false);
      list.blocks.push_back({partNameOf(*line), {}, lineNumber, false});
      data.emplace(file.bytes);
    } else if (data) {
      if (isEndLine(*line)) {
        closeBlock(true);
      } else {
        data->add(*line);
      }
    }
  }
  closeBlock(false);
  return list;
}

}  // namespace classic
