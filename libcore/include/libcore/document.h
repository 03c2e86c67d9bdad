#pragma once
// The library the version-2 program works on: its parts in list order with an index of their
// names, the file it is tied to, what it knew of that file when it was read or saved, and whether
// it differs from that file. The reader fills it; after that the parts change only through
// apply(), which checks each command by the one set of admission rules (admission.h), applies
// it, records it for undo and so marks the document as differing from its file. Previews are not
// part of it: a PreviewCache beside it keeps them. Views follow it through DocumentObservers.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "libcore/document_command.h"
#include "libcore/document_observer.h"
#include "libcore/document_source.h"
#include "libcore/edit_history.h"
#include "libcore/part_collection.h"

namespace libcore {

class PreviewCache;
struct ReadReport;

class Document {
 public:
  // Starts empty, untitled and unmodified. checkData is the parse rule of the admission.
  explicit Document(DataCheck checkData);
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // Observers must outlive their registration.
  void addObserver(DocumentObserver* observer);
  void removeObserver(DocumentObserver* observer);

  // The parts, positions 0 .. count() - 1 in list order.
  const PartCollection& parts() const { return parts_; }
  int count() const { return parts_.count(); }
  const PartEntry& entry(int pos) const { return parts_.entry(pos); }
  std::span<const PartEntry> entries() const { return parts_.entries(); }
  std::u16string_view dataOf(int pos) const { return parts_.dataOf(pos); }

  // The full path of the file the document is tied to, "" when untitled.
  const std::u16string& file() const { return file_; }
  // What the document knows of that file beyond its path.
  const DocumentSource& source() const { return source_; }
  // True when the document differs from its file: changes not saved (undoing them all makes it
  // equal again), a read that stopped part way, a document brought back from a recovery copy.
  bool isModified() const { return !history_.atCleanState(); }

  // Whether command would be applied; why not when it would not.
  Refusal admit(const Command& command) const;
  // The one way the parts change: checks command as admit() does and, when accepted, applies it
  // and records it for undo (undo and redo move along the record).
  Refusal apply(Command command);
  bool canUndo() const { return history_.canUndo(); }
  bool canRedo() const { return history_.canRedo(); }

  // Empty, untitled, unmodified, nothing to undo: a new library.
  void clear();
  // Takes over everything other holds (parts, file, history), as when a library read into a
  // document of its own replaces this one; other is left empty.
  void adopt(Document&& other);
  // After a complete save to path: tied to that file, which it now equals.
  void markSaved(std::u16string path, DocumentSource source);
  // Ties the document to a file it was not read from and differs from: a recovery copy of
  // unsaved changes brought back for the file they were made to.
  void tieTo(std::u16string path, DocumentSource source);

  // While one lives, observers get no notices for single entries; instead they hear
  // entriesAboutToReset() when the first one is made and entriesReset() when the last one goes.
  // For filling the list with many parts at once.
  class Batch {
   public:
    explicit Batch(Document& document);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Document& document_;
  };

 private:
  friend ReadReport readLibraryFile(Document& document, std::u16string_view path,
                                    PreviewCache& previews,
                                    const std::function<bool()>& confirmBoardFile);

  // For the reader: empties the document and ties it to path, with nothing known of the file yet.
  void beginRead(std::u16string path);
  std::u16string_view keepReadText(std::u16string text) {
    return parts_.keepReadText(std::move(text));
  }
  // Lists a part read from the file, its name and data pieces of the kept text, once draw(id,
  // data) has drawn its preview. A preview that cannot be drawn fails with draw's error, a name
  // already listed with DuplicateName; the part is not listed then (its identity stays spent).
  // Only within a Batch: it tells the observers nothing of its own.
  RenderError addReadPart(std::u16string_view name, std::u16string_view data,
                          const std::function<RenderError(PartId, std::u16string_view)>& draw);
  void setSource(DocumentSource source) { source_ = std::move(source); }
  // The read stopped: the document holds less than the file, and so differs from it once it holds
  // anything.
  void readStopped();

  void insertEntry(int pos, PartId id);
  void removeEntry(int pos);
  void renameEntry(int pos, std::u16string_view name);
  void setEntryData(int pos, std::u16string data);
  // Undoes (forward false) or redoes a recorded step.
  void applyStep(const EditStep& step, bool forward);
  void resetTo(const std::function<void()>& change);

  // The observers to tell about a single entry: none while a batch runs.
  template <typename Notice>
  void tellEntries(Notice notice);
  template <typename Notice>
  void tellAll(Notice notice);

  DataCheck checkData_;
  PartCollection parts_;
  std::u16string file_;
  DocumentSource source_;
  EditHistory history_;
  std::vector<DocumentObserver*> observers_;
  int batchDepth_ = 0;
};

}  // namespace libcore
