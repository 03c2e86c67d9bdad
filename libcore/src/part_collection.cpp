#include "libcore/part_collection.h"

#include <utility>

#include "toolkit/text.h"

namespace libcore {
namespace {

constexpr std::u16string_view kKeyPrefix = u"key_";
constexpr std::u16string_view kIconPrefix = u"img_";

}  // namespace

std::u16string PartCollection::keyFor(int slot) {
  return std::u16string(kKeyPrefix) + toolkit::decimal(slot);
}

std::optional<std::int16_t> PartCollection::slotFromKey(std::u16string_view key) {
  if (!key.starts_with(kKeyPrefix) || key.size() == kKeyPrefix.size()) return std::nullopt;
  int slot = 0;
  for (const char16_t c : key.substr(kKeyPrefix.size())) {
    if (c < u'0' || c > u'9') return std::nullopt;
    slot = slot * 10 + (c - u'0');
    if (slot > kMaxSlot) return std::nullopt;
  }
  return static_cast<std::int16_t>(slot);
}

std::u16string PartCollection::iconKeyFor(std::u16string_view name) {
  std::u16string key;
  key.reserve(kIconPrefix.size() + name.size());
  key.append(kIconPrefix).append(name);
  return key;
}

PartCollection::PartCollection(PreviewDrawer drawer) : drawer_(std::move(drawer)) {
  resetImages();
}

const toolkit::PreviewImage* PartCollection::iconOf(int pos) const {
  return images_.find(entries_[pos].iconKey);
}

void PartCollection::replaceData(int pos, std::u16string data) {
  const std::int16_t slot = entries_[pos].slot;
  ownData_[slot] = std::move(data);
  partData_[slot] = ownData_[slot];
  CollectionObserver* o = listener();
  if (o) o->entryChanged(pos);
  if (drawer_(partData_[slot], getZoomRatio(), buffer_) != RenderError::None) return;
  images_.put(entries_[pos].iconKey, buffer_.snapshot());
  if (o) o->imagesChanged();
}

void PartCollection::rename(int pos, std::u16string name) {
  entries_[pos].name = std::move(name);
  if (CollectionObserver* o = listener()) o->entryChanged(pos);
}

void PartCollection::remove(int pos) {
  CollectionObserver* o = listener();
  if (o) o->entryAboutToRemove(pos);
  entries_.erase(entries_.begin() + pos);
  if (o) o->entryRemoved(pos);
}

void PartCollection::restore(int pos, PartEntry entry) {
  CollectionObserver* o = listener();
  if (o) o->entryAboutToAppend(pos);
  entries_.insert(entries_.begin() + pos, std::move(entry));
  if (o) o->entryAppended(pos);
}

void PartCollection::setCurrentFile(std::u16string path) {
  if (path != currentFile_) source_ = {};
  currentFile_ = std::move(path);
}

void PartCollection::clearLibrary() {
  CollectionObserver* o = listener();
  if (o) o->entriesAboutToReset();
  entries_.clear();
  resetImages();
  partData_.clear();
  ownData_.clear();
  readText_.reset();
  if (o) {
    o->entriesReset();
    o->imagesChanged();
  }
}

RenderError PartCollection::renderPartPreview(std::u16string_view name, std::u16string_view data,
                                              std::int16_t ratio, bool imageOnly, int slot) {
  if (!imageOnly && (slot < 0 || slot >= partDataCount())) return RenderError::Overflow;
  std::u16string iconKey = iconKeyFor(name);
  if (const RenderError error = drawAndStore(iconKey, data, ratio); error != RenderError::None) {
    return error;
  }
  modified_ = true;
  CollectionObserver* o = listener();
  if (imageOnly) {
    if (o) o->imagesChanged();
    return RenderError::None;
  }
  const int pos = count();
  if (o) o->entryAboutToAppend(pos);
  entries_.push_back(
      PartEntry{std::u16string(name), static_cast<std::int16_t>(slot), std::move(iconKey)});
  if (o) o->entryAppended(pos);
  return RenderError::None;
}

RenderError PartCollection::addPart(std::u16string_view name, std::u16string data,
                                    std::int16_t ratio) {
  if (partDataCount() > kMaxSlot) return RenderError::Overflow;
  partData_.push_back(ownData_.emplace_back(std::move(data)));
  return renderLastSlot(name, ratio);
}

std::u16string_view PartCollection::keepReadText(std::u16string text) {
  readText_ = std::make_unique<const std::u16string>(std::move(text));
  return *readText_;
}

RenderError PartCollection::addReadPart(std::u16string_view name, std::u16string_view data,
                                        std::int16_t ratio) {
  if (partDataCount() > kMaxSlot) return RenderError::Overflow;
  ownData_.emplace_back();
  partData_.push_back(data);
  return renderLastSlot(name, ratio);
}

RenderError PartCollection::renderLastSlot(std::u16string_view name, std::int16_t ratio) {
  const int slot = partDataCount() - 1;
  return renderPartPreview(name, partData_[slot], ratio, false, slot);
}

bool PartCollection::addOnePart(std::u16string_view name, std::u16string data) {
  return addPart(name, std::move(data), getZoomRatio()) == RenderError::None;
}

void PartCollection::rebuildPreviews() {
  resetImages();
  for (PartEntry& e : entries_) {
    // Only a renamed entry needs a new key: the others keep theirs rather than build it again.
    const std::u16string_view key = e.iconKey;
    if (!key.starts_with(kIconPrefix) || key.substr(kIconPrefix.size()) != e.name) {
      e.iconKey = iconKeyFor(e.name);
    }
    if (drawAndStore(e.iconKey, partData_[e.slot], getZoomRatio()) == RenderError::None) {
      modified_ = true;
    }
  }
  if (CollectionObserver* o = listener()) o->imagesChanged();
}

RenderError PartCollection::drawAndStore(const std::u16string& iconKey, std::u16string_view data,
                                         std::int16_t ratio) {
  if (const RenderError error = drawer_(data, ratio, buffer_); error != RenderError::None) {
    return error;
  }
  return images_.add(iconKey, buffer_.snapshot()) ? RenderError::None
                                                  : RenderError::DuplicateImageKey;
}

void PartCollection::resetImages() {
  images_.clear();
  images_.add(std::u16string(kPlaceholderKey), buffer_.snapshot());
}

PartCollection::Batch::Batch(PartCollection& parts) : parts_(parts) {
  if (parts_.batchDepth_++ == 0 && parts_.observer_) parts_.observer_->entriesAboutToReset();
}

PartCollection::Batch::~Batch() {
  if (--parts_.batchDepth_ == 0 && parts_.observer_) {
    parts_.observer_->entriesReset();
    parts_.observer_->imagesChanged();
  }
}

}  // namespace libcore
