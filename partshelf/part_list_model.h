#pragma once
// The part list as Qt's views see it: one row per entry of the part collection, its name as the
// text and its preview as the icon. The model holds no copy of the collection; it follows it as
// its observer. It also carries parts in and out of drags as their transfer text.
#include <QAbstractListModel>

#include "libcore/collection_observer.h"
#include "libcore/part_collection.h"

namespace partshelf {

class PartListModel final : public QAbstractListModel, private libcore::CollectionObserver {
  Q_OBJECT

 public:
  explicit PartListModel(libcore::PartCollection& parts, QObject* parent = nullptr);
  ~PartListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  // DisplayRole: the name. ToolTipRole: the whole name (the list cuts it at the tile's width),
  // and when the store holds no picture for the entry (its render failed) why. DecorationRole:
  // the preview, drawn from the collection's picture when asked; a warning sign for a failed
  // render.
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Parts leave as copies only, and arrive anywhere in the list.
  Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
  Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
  QStringList mimeTypes() const override;
  // The first dragged entry's transfer text, exactly in partshelf's own format and as plain text.
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  // Appends the part the text carries (partshelf's own format preferred to plain text), at the
  // end whatever the drop position. A text that
  // carries no part, or a part the collection refuses, adds nothing; the answer says whether a
  // part was added.
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;

 signals:
  // A part arrived by a drop and was appended at this row.
  void partDropped(int row);
  // The pictures changed: the drawing buffer shows another part, icons may look different.
  void picturesChanged();

 private:
  void entriesAboutToReset() override;
  void entriesReset() override;
  void entryAboutToAppend(int pos) override;
  void entryAppended(int pos) override;
  void entryAboutToRemove(int pos) override;
  void entryRemoved(int pos) override;
  void entryChanged(int pos) override;
  void imagesChanged() override;

  libcore::PartCollection& parts_;
};

}  // namespace partshelf
