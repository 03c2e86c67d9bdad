#pragma once
// The library the version-2 program holds in memory: the list of entries in display order, the
// table of part data the entries refer to by slot number, the previews in the image store, the
// drawing buffer they are drawn in, and the document state (current file, modified flag, preview
// ratio). The reader fills it, the writer writes it out, a list model mirrors it through a
// CollectionObserver without copying it.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "libcore/collection_observer.h"
#include "libcore/document_source.h"
#include "libcore/preview_drawer.h"
#include "libcore/render_error.h"
#include "toolkit/drawing_buffer.h"
#include "toolkit/image_store.h"

namespace libcore {

// Slot numbers are read back from the keys as signed 16-bit numbers, so this is the last one.
inline constexpr int kMaxSlot = 32767;

// One listed part.
struct PartEntry {
  std::u16string name;
  // Its data is partData(slot); its key is keyFor(slot). Slots are never handed out twice until
  // the collection is cleared.
  std::int16_t slot = 0;
  // The image store key of its preview: "img_" + the name it had at its last render. The store
  // may have no picture under it (a render that failed).
  std::u16string iconKey;
};

class PartCollection {
 public:
  // The image store's first picture after every reset: a snapshot of the drawing buffer.
  static constexpr std::u16string_view kPlaceholderKey = u"_dummy";

  // "key_" + slot in decimal.
  static std::u16string keyFor(int slot);
  // The slot number of a key: "key_" followed by a decimal number of at most 32767.
  static std::optional<std::int16_t> slotFromKey(std::u16string_view key);
  // "img_" + name.
  static std::u16string iconKeyFor(std::u16string_view name);

  // Starts empty (the image store holds the placeholder alone), untitled, unmodified, ratio 1.
  explicit PartCollection(PreviewDrawer drawer);

  // Draws the previews with this drawer from now on; the caller rebuilds those drawn before.
  void setDrawer(PreviewDrawer drawer) { drawer_ = std::move(drawer); }

  // One observer at a time; nullptr for none. The observer must outlive its registration.
  void setObserver(CollectionObserver* observer) { observer_ = observer; }

  // Entries, positions 0 .. count() - 1 in display order.
  int count() const { return static_cast<int>(entries_.size()); }
  const PartEntry& entry(int pos) const { return entries_[pos]; }
  std::span<const PartEntry> entries() const { return entries_; }
  // The data of the entry at pos. The view lasts until that data is replaced or the collection
  // cleared.
  std::u16string_view dataOf(int pos) const { return partData_[entries_[pos].slot]; }
  // The preview the entry at pos shows, or nullptr when the store has none under its icon key.
  const toolkit::PreviewImage* iconOf(int pos) const;

  // The data table, slots 0 .. partDataCount() - 1. Slots of removed entries keep their data.
  int partDataCount() const { return static_cast<int>(partData_.size()); }
  std::u16string_view partData(int slot) const { return partData_[slot]; }

  const toolkit::ImageStore& images() const { return images_; }
  const toolkit::DrawingBuffer& drawingBuffer() const { return buffer_; }

  // Stores new data for the entry at pos, redraws its preview at the current ratio under the
  // entry's icon key (data that cannot be drawn leaves the old preview) and tells the observer
  // the entry changed. The modified flag is not touched.
  void replaceData(int pos, std::u16string data);
  // Renames the entry at pos. Its icon keeps the old picture until the next rebuild; the
  // modified flag is not touched.
  void rename(int pos, std::u16string name);
  // Removes the entry at pos from the list; its data stays in its slot. The caller rebuilds the
  // previews afterwards.
  void remove(int pos);
  // Puts a removed entry back at pos (0 .. count()), its slot still holding its data; for undoing
  // a removal. Nothing is drawn: the caller rebuilds the previews afterwards.
  void restore(int pos, PartEntry entry);
  // Empties the list, resets the image store to the placeholder alone and empties the data table.
  // The document state is left as it is.
  void clearLibrary();

  // Draws data at ratio and stores the picture as iconKeyFor(name); unless imageOnly, then
  // appends the entry (name, slot). Sets the modified flag on success. Fails with the drawer's
  // error, or with DuplicateImageKey when the store has that key already; a failed render adds
  // nothing. A slot outside the data table (when not imageOnly) fails with Overflow.
  RenderError renderPartPreview(std::u16string_view name, std::u16string_view data,
                                std::int16_t ratio, bool imageOnly, int slot);

  // Stores data in the next free slot and renders the part at ratio as a new entry. The slot stays
  // taken even when the render fails. Once slot kMaxSlot has been handed out since the last clear,
  // fails with Overflow and stores nothing.
  RenderError addPart(std::u16string_view name, std::u16string data, std::int16_t ratio);
  // addPart at the current preview ratio; true when the part was listed.
  bool addOnePart(std::u16string_view name, std::u16string data);

  // For the reader: keeps the decoded text of the library being read, so that the parts read from
  // it keep their data as pieces of it (addReadPart) instead of copies, which would double the
  // memory a library takes and the time it takes to open. Kept until clearLibrary(). Returns the
  // kept text.
  std::u16string_view keepReadText(std::u16string text);
  // addPart for data that is a piece of the text given to keepReadText().
  RenderError addReadPart(std::u16string_view name, std::u16string_view data, std::int16_t ratio);

  // Resets the image store to the placeholder, then renders every entry in list order at the
  // current ratio, image only, and points its icon at iconKeyFor(its name). A render that fails
  // is skipped: that entry then shows whatever the store holds under its name (nothing, or the
  // picture of an earlier entry of the same name).
  void rebuildPreviews();

  // Document state. The path is the full path of the library file ("" when untitled). What is
  // known of the file beyond its path is forgotten when the path changes.
  const std::u16string& currentFile() const { return currentFile_; }
  void setCurrentFile(std::u16string path);
  const DocumentSource& source() const { return source_; }
  void setSource(DocumentSource source) { source_ = std::move(source); }
  bool isModified() const { return modified_; }
  void setModified(bool modified) { modified_ = modified; }
  // The preview ratio the ratio menu's check marks show: 1 to 10, 0 when none is checked.
  std::int16_t getZoomRatio() const { return zoomRatio_; }
  void setZoomRatio(std::int16_t ratio) { zoomRatio_ = ratio; }

  // While one lives, the observer gets no notices for single entries; instead it hears
  // entriesAboutToReset() when the first one is made and entriesReset() and imagesChanged() when
  // the last one goes. For filling the list with many parts at once.
  class Batch {
   public:
    explicit Batch(PartCollection& parts);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    PartCollection& parts_;
  };

 private:
  // Renders the part whose data was just stored in the last slot as a new entry.
  RenderError renderLastSlot(std::u16string_view name, std::int16_t ratio);
  // Draws data and stores the picture under iconKey.
  RenderError drawAndStore(const std::u16string& iconKey, std::u16string_view data,
                           std::int16_t ratio);
  void resetImages();
  // The observer to tell about a change, or nullptr while a batch runs or none is set.
  CollectionObserver* listener() const { return batchDepth_ == 0 ? observer_ : nullptr; }

  PreviewDrawer drawer_;
  std::vector<PartEntry> entries_;
  // The data table. A slot's data is a piece of the kept read text, or its own string in
  // ownData_ (a part added or edited). Neither moves while a view refers to it: the read text
  // is held by pointer, and a deque never moves its strings.
  std::vector<std::u16string_view> partData_;
  std::deque<std::u16string> ownData_;  // one per slot, empty for data in the read text
  std::unique_ptr<const std::u16string> readText_;
  toolkit::ImageStore images_;
  toolkit::DrawingBuffer buffer_;
  std::u16string currentFile_;
  DocumentSource source_;
  bool modified_ = false;
  std::int16_t zoomRatio_ = 1;
  CollectionObserver* observer_ = nullptr;
  int batchDepth_ = 0;
};

}  // namespace libcore
