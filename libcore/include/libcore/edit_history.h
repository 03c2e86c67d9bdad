#pragma once
// The steps a document went through since it was read or emptied, for undo and redo, and which of
// its states is the one its file holds. The history is linear: undoing and redoing only ever go
// back and forth between states the document had, so a step always applies where it was made.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "libcore/part_collection.h"

namespace libcore {

// One change of the parts, with what it needs to be undone and done again. Positions are those of
// the list as it stood before the change.
struct EditStep {
  enum class Kind { Add, Remove, Rename, ReplaceData };
  Kind kind = Kind::Add;
  int pos = 0;
  // The part as listed before the change (Add: after it).
  PartEntry part = {};
  // Rename: the names before and after; ReplaceData: the data before and after.
  std::u16string before = {};
  std::u16string after = {};
};

class EditHistory {
 public:
  // A step just made. It forgets what could be redone.
  void record(EditStep step);

  bool canUndo() const { return !done_.empty(); }
  bool canRedo() const { return !undone_.empty(); }
  // The step the next undo takes back, or the next redo makes again.
  const EditStep& nextUndo() const { return done_.back(); }
  const EditStep& nextRedo() const { return undone_.back(); }
  // After the document has undone nextUndo(), or redone nextRedo().
  void stepBack();
  void stepForward();

  // The document as it is now is what its file holds (it was just read or saved).
  void markClean() { clean_ = done_.size(); }
  // The document differs from its file whatever is undone or redone: the file holds parts it
  // never read, or it was never read from the file it is tied to.
  void markNoCleanState() { clean_.reset(); }
  bool atCleanState() const { return clean_ == done_.size(); }

  // No steps; the state now is clean.
  void clear();

 private:
  std::vector<EditStep> done_;
  std::vector<EditStep> undone_;
  // How many steps were done when the document last matched its file.
  std::optional<std::size_t> clean_ = 0;
};

}  // namespace libcore
