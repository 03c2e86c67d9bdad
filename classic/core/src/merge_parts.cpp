#include "classic/merge_parts.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "append_lines.h"
#include "held_names.h"
#include "library_lines.h"
#include "line_collector.h"
#include "toolkit/file_system.h"

namespace classic {
namespace {

using NameSet = std::unordered_set<std::u16string>;
// The user's answer to the duplicate warning for a name: true skips the part, false stops.
using Answers = std::unordered_map<std::u16string, bool>;

struct Plan {
  MergeOutcome outcome = MergeOutcome::Completed;
  std::string lines;  // the blocks to copy
  NameSet names;      // their part names
};

// Chooses the blocks of the source to copy into a target that holds `held`. A marked part the
// target holds is asked about, unless `earlier` has the answer; the answers go to `answers`.
Plan planCopy(std::string_view source, const NameSet& marked, const NameSet& held,
              const Answers& earlier, Answers& answers,
              const std::function<bool(std::u16string_view name)>& onDuplicate) {
  Plan plan;
  LineCollector copied(source);
  bool copying = false;
  Lines lines(source);
  while (const auto line = lines.next()) {
    if (line->role == Role::Header) {
      if (copying) continue;  // the block being copied has no end line before this header
      std::u16string name = partNameOf(line->text);
      if (!marked.contains(name)) continue;
      if (held.contains(name)) {
        const auto known = earlier.find(name);
        const bool skip = known != earlier.end() ? known->second : onDuplicate(name);
        answers[name] = skip;
        if (skip) continue;
        plan.outcome = MergeOutcome::StoppedByUser;
        break;
      }
      plan.names.insert(std::move(name));
      copying = true;
    } else if (!copying) {
      continue;
    } else if (line->role == Role::End) {
      copying = false;
    }
    copied.add(line->text);
  }
  plan.lines = copied.joined();
  return plan;
}

}  // namespace

MergeOutcome mergeParts(const std::filesystem::path& target, const std::filesystem::path& source,
                        std::span<const std::u16string> markedNames,
                        const std::function<bool(std::u16string_view name)>& onDuplicate) {
  // Copying a library into itself would read what it appends; it is refused, however the two
  // paths are spelled.
  if (toolkit::isSameFile(target, source)) return MergeOutcome::Failed;
  const toolkit::ReadResult file = toolkit::readWholeFile(source);
  if (file.error != toolkit::FileError::None) return MergeOutcome::Failed;
  const NameSet marked(markedNames.begin(), markedNames.end());

  // The warnings are asked with the target unlocked, so that other programs are not kept waiting
  // on the user. A part that another program adds to the target meanwhile is found under the lock
  // before anything is appended; then the target is read again and only the new duplicates are
  // asked about.
  Answers answered;
  for (;;) {
    const toolkit::ReadResult now = toolkit::readWholeFile(target);
    if (now.error != toolkit::FileError::None) return MergeOutcome::Failed;
    // Only the marked names the target holds matter.
    NameSet held;
    forEachHeldName(now.bytes, [&](const std::u16string& name) {
      if (marked.contains(name)) held.insert(name);
    });
    Answers answers;
    const Plan plan = planCopy(file.bytes, marked, held, answered, answers, onDuplicate);
    answered.merge(answers);
    bool arrived = false;
    const toolkit::FileStatus appended = appendLines(target, [&](std::string_view locked) {
      forEachHeldName(locked, [&](const std::u16string& name) {
        arrived = arrived || plan.names.contains(name);
      });
      return arrived ? std::string() : plan.lines;
    });
    if (appended != toolkit::FileError::None) return MergeOutcome::Failed;
    if (!arrived) return plan.outcome;
  }
}

}  // namespace classic
