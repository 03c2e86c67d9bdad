/*
 * Caches one preview picture per part id, drawn by drawer_ at ratio_ into buffer_ and kept as a
 * snapshot in blocks_ of kPicturesPerBlock pictures each. records_, indexed by id, holds whether
 * the part was drawn, its error and its picture index. owners_ maps each picture index back to its
 * id. As an observer of the document, the cache forgets everything on a reset, draws on demand
 * after an insert and redraws on a data change. Changing the ratio or the drawer forgets all
 * pictures, so every part redraws when next asked.
 */
#include "libcore/preview_cache.h"

#include <utility>

namespace libcore {

PreviewCache::PreviewCache(Document& document, PreviewDrawer drawer, std::int16_t ratio)
    : document_(document), drawer_(std::move(drawer)), ratio_(ratio) {
  // The document keeps this pointer until the destructor removes it, so the document must outlive
  // the cache.
  document_.addObserver(this);
}

PreviewCache::~PreviewCache() {
  document_.removeObserver(this);
}

void PreviewCache::setRatio(std::int16_t ratio) {
  ratio_ = ratio;
  forget();
}

void PreviewCache::setDrawer(PreviewDrawer drawer) {
  drawer_ = std::move(drawer);
  forget();
}

void PreviewCache::drawAll() {
  for (int pos = 0; pos < document_.count(); ++pos)
    previewOf(pos);
}

const toolkit::PreviewImage* PreviewCache::previewOf(int pos) {
  const PartId id = document_.entry(pos).id;
  // A failed draw still counts as drawn, so a failing part isn't redrawn on each call. It returns
  // null until its data changes or the cache forgets.
  if (static_cast<std::size_t>(id) >= records_.size() || !records_[id].drawn) {
    draw(id, document_.dataOf(pos));
  }
  const Record& record = records_[id];
  return record.error == RenderError::None ? &picture(record.picture) : nullptr;
}

RenderError PreviewCache::draw(PartId id, std::u16string_view data) {
  if (static_cast<std::size_t>(id) >= records_.size()) records_.resize(id + 1);
  Record& record = records_[id];
  record.drawn = true;
  record.error = drawer_(data, ratio_, buffer_);
  if (record.error != RenderError::None) return record.error;
  // A part that already has a picture index gets its snapshot replaced in place, at block index /
  // kPicturesPerBlock and slot index % kPicturesPerBlock. A failed redraw keeps the index but
  // makes previewOf return null.
  if (record.picture >= 0) {
    blocks_[record.picture / kPicturesPerBlock][record.picture % kPicturesPerBlock] =
        buffer_.snapshot();
    return RenderError::None;
  }
  record.picture = pictureCount();
  const auto block = static_cast<std::size_t>(record.picture / kPicturesPerBlock);
  // A new block is reserved to its full size, so filling it never moves the pictures already in
  // it.
  if (block == blocks_.size()) blocks_.emplace_back().reserve(kPicturesPerBlock);
  blocks_[block].push_back(buffer_.snapshot());
  owners_.push_back(id);
  return RenderError::None;
}

void PreviewCache::adopt(PreviewCache&& other) {
  ratio_ = other.ratio_;
  // Only the drawer stays this cache's own. The other cache is emptied and keeps its drawer and
  // document.
  buffer_ = other.buffer_;
  blocks_ = std::move(other.blocks_);
  owners_ = std::move(other.owners_);
  records_ = std::move(other.records_);
  other.forget();
}

void PreviewCache::entriesAboutToReset() {
  forget();
}

void PreviewCache::entryInserted(int pos) {
  // Put back by undoing its removal, a part keeps the picture it had.
  previewOf(pos);
}

void PreviewCache::entryDataChanged(int pos) {
  // Data changes redraw at once rather than waiting for the next previewOf.
  draw(document_.entry(pos).id, document_.dataOf(pos));
}

void PreviewCache::forget() {
  // The blocks stay for the next pictures.
  for (std::vector<toolkit::PreviewImage>& block : blocks_)
    block.clear();
  // Clearing records_ makes every part count as undrawn.
  owners_.clear();
  records_.clear();
}

}  // namespace libcore
