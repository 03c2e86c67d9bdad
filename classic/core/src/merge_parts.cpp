#include "classic/merge_parts.h"

#include <string>
#include <unordered_set>

#include "append_lines.h"
#include "library_lines.h"
#include "line_collector.h"
#include "toolkit/file_system.h"

namespace classic {

MergeOutcome mergeParts(const std::filesystem::path& target, const std::filesystem::path& source,
                        std::span<const std::u16string> markedNames,
                        std::span<const std::u16string> targetNames,
                        const std::function<bool(std::u16string_view name)>& onDuplicate) {
  // Copying a library into itself would read what it appends; it is refused, however the two
  // paths are spelled.
  if (toolkit::isSameFile(target, source)) return MergeOutcome::Failed;
  const toolkit::ReadResult file = toolkit::readWholeFile(source);
  if (file.error != toolkit::FileError::None) return MergeOutcome::Failed;

  const std::unordered_set<std::u16string> marked(markedNames.begin(), markedNames.end());
  const std::unordered_set<std::u16string> listed(targetNames.begin(), targetNames.end());
  MergeOutcome outcome = MergeOutcome::Completed;
  LineCollector copied(file.bytes);
  bool copying = false;
  Lines lines(file.bytes);
  while (const auto line = lines.next()) {
    if (line->role == Role::Header) {
      if (copying) continue;  // the block being copied has no end line before this header
      const std::u16string name = partNameOf(line->text);
      if (!marked.contains(name)) continue;
      if (listed.contains(name)) {
        if (onDuplicate(name)) continue;
        outcome = MergeOutcome::StoppedByUser;
        break;
      }
      copying = true;
    } else if (!copying) {
      continue;
    } else if (line->role == Role::End) {
      copying = false;
    }
    copied.add(line->text);
  }

  // Appended even when nothing was copied: the target must be open to appending for the merge to
  // count as done.
  if (appendLines(target, copied.joined()) != toolkit::FileError::None) return MergeOutcome::Failed;
  return outcome;
}

}  // namespace classic
