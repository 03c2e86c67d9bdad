#include "libcore/edit_history.h"

#include <utility>

namespace libcore {

void EditHistory::recordAdded(int pos) {
  const PartEntry& e = parts_.entry(pos);
  record({Kind::Added, pos, e.slot, e.name, e.name});
}

void EditHistory::recordRenamed(int pos, std::u16string oldName) {
  const PartEntry& e = parts_.entry(pos);
  record({Kind::Renamed, pos, e.slot, std::move(oldName), e.name});
}

void EditHistory::recordDataReplaced(int pos, std::u16string oldData) {
  record({Kind::DataReplaced, pos, parts_.entry(pos).slot, std::move(oldData),
          std::u16string(parts_.dataOf(pos))});
}

void EditHistory::recordRemoved(int pos, PartEntry removed) {
  record({Kind::Removed, pos, removed.slot, removed.name, removed.name});
}

void EditHistory::clear() {
  done_.clear();
  undone_.clear();
}

void EditHistory::record(Step step) {
  done_.push_back(std::move(step));
  undone_.clear();
}

bool EditHistory::undo() {
  if (done_.empty() || !apply(done_.back(), false)) return false;
  undone_.push_back(std::move(done_.back()));
  done_.pop_back();
  return true;
}

bool EditHistory::redo() {
  if (undone_.empty() || !apply(undone_.back(), true)) return false;
  done_.push_back(std::move(undone_.back()));
  undone_.pop_back();
  return true;
}

bool EditHistory::apply(const Step& step, bool forward) {
  struct Applying {
    bool& flag;
    explicit Applying(bool& f) : flag(f) { flag = true; }
    ~Applying() { flag = false; }
  } applying(applying_);

  // Adding and removing are each other's reverse.
  const bool adds = (step.kind == Kind::Added) == forward;
  switch (step.kind) {
    case Kind::Renamed:
      parts_.rename(step.pos, forward ? step.after : step.before);
      return true;
    case Kind::DataReplaced:
      parts_.replaceData(step.pos, forward ? step.after : step.before);
      return true;
    case Kind::Added:
    case Kind::Removed:
      break;
  }
  if (!adds) {
    parts_.remove(step.pos);
    parts_.rebuildPreviews();
    return true;
  }
  if (step.kind == Kind::Added) {
    // Drawn and appended as the addition did, into the slot that still holds its data.
    return parts_.renderPartPreview(step.before, parts_.partData(step.slot), parts_.getZoomRatio(),
                                    false, step.slot) == RenderError::None;
  }
  parts_.restore(step.pos,
                 PartEntry{step.before, step.slot, PartCollection::iconKeyFor(step.before)});
  parts_.rebuildPreviews();
  return true;
}

}  // namespace libcore
