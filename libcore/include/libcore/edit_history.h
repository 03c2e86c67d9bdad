#pragma once
// Undo and redo of the changes a user makes to single parts: adding one (typed or dropped),
// renaming, replacing its data and removing it. Each step goes through the same collection
// operations as the command it reverses or repeats, so the modified flag and the image keys
// follow the same rules: a removal, undoing an addition and undoing a removal rebuild the
// previews; renaming and replacing data leave the flag alone; repeating an addition draws the
// part as a new entry again.
// Removed parts keep their data in their slots, so undoing a removal puts back the very data.
// The history holds positions and slots of the collection as it stands: it must be cleared
// whenever the collection is emptied or filled anew.
#include <cstdint>
#include <string>
#include <vector>

#include "libcore/part_collection.h"

namespace libcore {

class EditHistory {
 public:
  explicit EditHistory(PartCollection& parts) : parts_(parts) {}

  // Record a change just made. Each forgets what could be redone.
  void recordAdded(int pos);
  void recordRenamed(int pos, std::u16string oldName);
  void recordDataReplaced(int pos, std::u16string oldData);
  // The entry that was at pos, as it was before its removal.
  void recordRemoved(int pos, PartEntry removed);
  void clear();

  bool canUndo() const { return !done_.empty(); }
  bool canRedo() const { return !undone_.empty(); }
  // True while undo() or redo() changes the collection, for callers that record what they see
  // change.
  bool applying() const { return applying_; }

  // Each returns false when there was nothing to do or the step could not be made (a part that
  // can no longer be drawn as a new entry, for instance because another of its name holds the
  // image key); the history then stays as it was.
  bool undo();
  bool redo();

 private:
  enum class Kind { Added, Renamed, DataReplaced, Removed };
  struct Step {
    Kind kind;
    int pos;
    std::int16_t slot;
    // Renamed: the name before and after; DataReplaced: the data before and after; Added,
    // Removed: the part's name.
    std::u16string before;
    std::u16string after;
  };

  void record(Step step);
  bool apply(const Step& step, bool forward);

  PartCollection& parts_;
  std::vector<Step> done_;
  std::vector<Step> undone_;
  bool applying_ = false;
};

}  // namespace libcore
