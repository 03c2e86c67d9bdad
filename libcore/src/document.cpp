/*
 * Keeps a library's parts, file, source and edit history, and routes every edit through apply:
 * admission, then the change through the entry helpers, then an EditStep for undo. Each entry
 * helper tells the observers before and after its change, except while a Batch is open; then they
 * hear only entriesAboutToReset and entriesReset at the outermost Batch's ends. Whole-document
 * changes (clear, adopt, beginRead) go through resetTo. stateChanged reaches observers whether or
 * not a Batch is open.
 */
#include "libcore/document.h"

#include <algorithm>
#include <utility>

#include "libcore/admission.h"

namespace libcore {

Document::Document(DataCheck checkData) : checkData_(std::move(checkData)) {}

void Document::addObserver(DocumentObserver* observer) {
  observers_.push_back(observer);
}

void Document::removeObserver(DocumentObserver* observer) {
  std::erase(observers_, observer);
}

template <typename Notice>
void Document::tellAll(Notice notice) {
  for (DocumentObserver* observer : observers_)
    notice(*observer);
}

template <typename Notice>
void Document::tellEntries(Notice notice) {
  // Inside a Batch, per-entry notices are dropped: the Batch's own reset notices cover them.
  if (batchDepth_ == 0) tellAll(notice);
}

Refusal Document::admit(const Command& command) const {
  return libcore::admit(parts_, history_, checkData_, command);
}

Refusal Document::apply(Command command) {
  // Admission comes first, so the visitor below relies on valid positions, free names and
  // encodable data.
  if (const Refusal refusal = admit(command); refusal.refused()) return refusal;
  struct Visitor {
    Document& d;

    void operator()(AddPart& c) const {
      const int pos = d.count();
      // The part is appended at the end, and the step records the entry as listed, identity
      // included, so undo and redo list that same identity again.
      d.insertEntry(pos, d.parts_.newId(c.name, std::move(c.data)));
      d.history_.record({EditStep::Kind::Add, pos, d.entry(pos)});
    }
    void operator()(RenamePart& c) const {
      const PartEntry& entry = d.entry(c.pos);
      if (entry.name == c.name) return;
      // The step is built before renameEntry, because entry refers into the collection and would
      // already show the new name afterwards.
      EditStep step{EditStep::Kind::Rename, c.pos, entry, entry.name, c.name};
      d.renameEntry(c.pos, c.name);
      d.history_.record(std::move(step));
    }
    void operator()(ReplaceData& c) const {
      if (d.dataOf(c.pos) == c.data) return;
      // The old data is copied into an owned string: the view dataOf returns ends once
      // setEntryData replaces it.
      EditStep step{EditStep::Kind::ReplaceData, c.pos, d.entry(c.pos),
                    std::u16string(d.dataOf(c.pos)), c.data};
      d.setEntryData(c.pos, std::move(c.data));
      d.history_.record(std::move(step));
    }
    void operator()(RemovePart& c) const {
      // Built before removal, while entry(pos) still names the part being removed.
      EditStep step{EditStep::Kind::Remove, c.pos, d.entry(c.pos)};
      d.removeEntry(c.pos);
      d.history_.record(std::move(step));
    }
    void operator()(Undo&) const {
      // The step is applied while the history still holds it; stepBack then moves it from the done
      // steps to the undone ones.
      d.applyStep(d.history_.nextUndo(), false);
      d.history_.stepBack();
    }
    void operator()(Redo&) const {
      d.applyStep(d.history_.nextRedo(), true);
      d.history_.stepForward();
    }
  };
  std::visit(Visitor{*this}, command);
  // Told after every admitted command, even one that changed nothing, such as renaming a part to
  // its own name.
  tellAll([](DocumentObserver& o) { o.stateChanged(); });
  return {};
}

void Document::applyStep(const EditStep& step, bool forward) {
  switch (step.kind) {
    case EditStep::Kind::Add:
    case EditStep::Kind::Remove:
      // Adding and removing are each other's reverse.
      if ((step.kind == EditStep::Kind::Add) == forward) {
        insertEntry(step.pos, step.part.id);
      } else {
        removeEntry(step.pos);
      }
      return;
    case EditStep::Kind::Rename:
      renameEntry(step.pos, forward ? step.after : step.before);
      return;
    case EditStep::Kind::ReplaceData:
      setEntryData(step.pos, forward ? step.after : step.before);
      return;
  }
}

void Document::insertEntry(int pos, PartId id) {
  tellEntries([pos](DocumentObserver& o) { o.entryAboutToInsert(pos); });
  parts_.insert(pos, id);
  tellEntries([pos](DocumentObserver& o) { o.entryInserted(pos); });
}

void Document::removeEntry(int pos) {
  tellEntries([pos](DocumentObserver& o) { o.entryAboutToRemove(pos); });
  parts_.erase(pos);
  tellEntries([pos](DocumentObserver& o) { o.entryRemoved(pos); });
}

void Document::renameEntry(int pos, std::u16string_view name) {
  parts_.rename(pos, name);
  tellEntries([pos](DocumentObserver& o) { o.entryRenamed(pos); });
}

void Document::setEntryData(int pos, std::u16string data) {
  parts_.setData(entry(pos).id, std::move(data));
  tellEntries([pos](DocumentObserver& o) { o.entryDataChanged(pos); });
}

// Entry notices fall silent inside a Batch, but stateChanged is always told.
void Document::resetTo(const std::function<void()>& change) {
  tellEntries([](DocumentObserver& o) { o.entriesAboutToReset(); });
  change();
  tellEntries([](DocumentObserver& o) { o.entriesReset(); });
  tellAll([](DocumentObserver& o) { o.stateChanged(); });
}

void Document::clear() {
  resetTo([this] {
    parts_.clear();
    file_.clear();
    source_ = {};
    history_.clear();
  });
}

void Document::adopt(Document&& other) {
  resetTo([&] {
    parts_ = std::move(other.parts_);
    file_ = std::move(other.file_);
    source_ = std::move(other.source_);
    history_ = std::move(other.history_);
  });
  // other's parts are moved from and then emptied, so other is left a defined empty document. Its
  // observers hear nothing of this.
  other.parts_.clear();
  other.file_.clear();
  other.source_ = {};
  other.history_.clear();
}

void Document::markSaved(std::u16string path, DocumentSource source) {
  file_ = std::move(path);
  source_ = std::move(source);
  // Saved: the current state is the file's, so history counts it as clean. tieTo, by contrast,
  // leaves no clean state, so the document never counts as matching its file.
  history_.markClean();
  tellAll([](DocumentObserver& o) { o.stateChanged(); });
}

void Document::tieTo(std::u16string path, DocumentSource source) {
  file_ = std::move(path);
  source_ = std::move(source);
  history_.markNoCleanState();
  tellAll([](DocumentObserver& o) { o.stateChanged(); });
}

void Document::beginRead(std::u16string path) {
  resetTo([&] {
    parts_.clear();
    file_ = std::move(path);
    source_ = {};
    history_.clear();
  });
}

RenderError Document::addReadPart(
    std::u16string_view name, std::u16string_view data,
    const std::function<RenderError(PartId, std::u16string_view)>& draw) {
  // The identity is handed out before drawing, so a part that fails to draw or bears a taken name
  // still uses one up and stays unlisted.
  const PartId id = parts_.newReadId(name, data);
  if (const RenderError error = draw(id, data); error != RenderError::None) return error;
  // The reader reads in a batch: observers hear of the parts when it ends.
  return parts_.insert(count(), id) ? RenderError::None : RenderError::DuplicateName;
}

void Document::readStopped() {
  // A read that listed nothing leaves the history as beginRead cleared it. Otherwise the history
  // gets no clean state.
  if (count() == 0) return;
  history_.markNoCleanState();
  tellAll([](DocumentObserver& o) { o.stateChanged(); });
}

Document::Batch::Batch(Document& document) : document_(document) {
  // Only the outermost Batch notifies. With two nested, depth 0 to 1 tells entriesAboutToReset, 1
  // to 2 is silent, and only the last destructor, 1 to 0, tells entriesReset.
  if (document_.batchDepth_++ == 0) {
    document_.tellAll([](DocumentObserver& o) { o.entriesAboutToReset(); });
  }
}

Document::Batch::~Batch() {
  if (--document_.batchDepth_ == 0) {
    document_.tellAll([](DocumentObserver& o) { o.entriesReset(); });
  }
}

}  // namespace libcore
