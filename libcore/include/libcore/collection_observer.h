#pragma once
// What a view of the part collection (the desktop program's list model) is told. The notices come
// in the pairs an item model needs: "about to" while the old state still stands, then the notice
// after the change. Every method does nothing by default, so a view overrides what it uses.
namespace libcore {

class CollectionObserver {
 public:
  virtual ~CollectionObserver() = default;

  // The whole entry list is replaced (cleared, or filled in one batch).
  virtual void entriesAboutToReset() {}
  virtual void entriesReset() {}

  // One entry is added at position pos (0-based): appended as the new last position, or put back
  // where it was by undoing its removal.
  virtual void entryAboutToAppend(int /*pos*/) {}
  virtual void entryAppended(int /*pos*/) {}

  // The entry at pos is removed; the entries after it move up by one.
  virtual void entryAboutToRemove(int /*pos*/) {}
  virtual void entryRemoved(int /*pos*/) {}

  // The name or the data of the entry at pos changed.
  virtual void entryChanged(int /*pos*/) {}

  // The pictures of the image store or the icon keys of the entries changed: every icon may
  // look different now.
  virtual void imagesChanged() {}
};

}  // namespace libcore
