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
  // Finishes the last pushed block, which the open collector belongs to; with no block open
  // (before the first header, or after an end line) it does nothing.
  const auto closeBlock = [&](bool ended) {
    if (!data) return;
    list.blocks.back().data = toolkit::decodeCp932(data->joined());
    list.blocks.back().ended = ended;
    data.reset();
  };

  Lines lines(file.bytes);
  toolkit::library_format::LineCounter<char> lineNumbers(file.bytes);
  while (const auto line = lines.next()) {
    switch (line->role) {
      case Role::Header:
        // A header closes any block still open as not ended, before the new block is pushed.
        closeBlock(false);
        // The line number comes from the header's byte offset into the file, and the undecoded
        // name bytes are kept beside the decoded name.
        list.blocks.push_back(
            {partNameOf(line->text),
             {},
             lineNumbers.lineAt(static_cast<std::size_t>(line->text.data() - file.bytes.data())),
             false,
             std::string(toolkit::library_format::partNameOf(line->text))});
        data.emplace(file.bytes);
        break;
      case Role::Data:
        data->add(line->text);
        break;
      case Role::End:
        closeBlock(true);
        break;
      case Role::Outside:
        break;
    }
  }
  // A block still open at the end of the file had no end line, so it is closed as not ended.
  closeBlock(false);
  return list;
}

}  // namespace classic
