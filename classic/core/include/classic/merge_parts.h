#pragma once
// Taking marked parts over from a second library (the source) to the end of the open one (the
// target).
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace classic {

enum class MergeOutcome {
  Completed,
  StoppedByUser,  // Cancel at a duplicate warning; the parts before it are appended
  Failed,         // the target is unchanged
};

// Copies the blocks of the source whose part names are among `markedNames`, in source order,
// header and end lines included, to the end of the target. A marked part whose name the target
// holds is not copied: onDuplicate(name) is asked, and true skips the part while false stops the
// merge. What the target holds is read from it when the merge runs, so parts another program
// added count and parts copied in this run do not. A header line inside a block being copied (one
// without an end line) is dropped and the copy goes on to the next end line. Nothing else of the
// source is copied.
//
// The copied lines are appended in one write at the end, under the target's lock, and only when
// the target still holds none of their names; when another program added one meanwhile, the
// target is read again and that name asked about (answers already given stand). A failure leaves
// the target as it was. The source and the target being the same file (whatever the paths), or a
// target that does not exist, is a failure.
MergeOutcome mergeParts(const std::filesystem::path& target, const std::filesystem::path& source,
                        std::span<const std::u16string> markedNames,
                        const std::function<bool(std::u16string_view name)>& onDuplicate);

}  // namespace classic
