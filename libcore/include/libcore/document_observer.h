#pragma once
// What the views of a document (the desktop program's list model, the preview cache, the window
// around them) are told. The notices about entries come in the pairs an item model needs: "about
// to" while the old state still stands, then the notice after the change. Every method does
// nothing by default, so an observer overrides what it uses.
namespace libcore {

class DocumentObserver {
 public:
  virtual ~DocumentObserver() = default;

  // The whole entry list is replaced (emptied, read, or taken over from another document).
  virtual void entriesAboutToReset() {}
  virtual void entriesReset() {}

  // One entry is put at position pos (0-based): appended as the new last position, or put back
  // where it was by undoing its removal.
  virtual void entryAboutToInsert(int /*pos*/) {}
  virtual void entryInserted(int /*pos*/) {}

  // The entry at pos is removed; the entries after it move up by one.
  virtual void entryAboutToRemove(int /*pos*/) {}
  virtual void entryRemoved(int /*pos*/) {}

  // The name, or the data, of the entry at pos changed.
  virtual void entryRenamed(int /*pos*/) {}
  virtual void entryDataChanged(int /*pos*/) {}

  // Whether the document differs from its file, or which file it is tied to, may have changed.
  virtual void stateChanged() {}
};

}  // namespace libcore
