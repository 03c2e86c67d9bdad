#pragma once
// The part list as Qt's views see it: one row per part of the document, its name as the text and
// its preview from the preview cache as the icon. The model holds no copy of the document; it
// follows it as its observer. It also carries parts out of drags, and hands a part that arrives
// by a drop to whoever adds it to the document.
#include <QAbstractListModel>

#include "libcore/document.h"
#include "libcore/part_transfer.h"
#include "libcore/preview_cache.h"

namespace partshelf {

class PartListModel final : public QAbstractListModel, private libcore::DocumentObserver {
  Q_OBJECT

 public:
  PartListModel(libcore::Document& document, libcore::PreviewCache& previews,
                QObject* parent = nullptr);
  ~PartListModel() override;

  // Every icon may look different: the previews were drawn anew.
  void refreshPictures();

  int rowCount(const QModelIndex& parent = {}) const override;
  // DisplayRole: the name. ToolTipRole: the whole name (the list cuts it at the tile's width),
  // and when the part does not draw why. DecorationRole: the preview, made into a picture when
  // asked; a warning sign for a part that does not draw.
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Parts leave as copies only, and arrive anywhere in the list.
  Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }
  Qt::DropActions supportedDropActions() const override { return Qt::CopyAction; }
  QStringList mimeTypes() const override;
  // The first dragged entry, exactly in partshelf's own format and as plain text.
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  // Hands on the part the drop carries (partshelf's own format preferred to plain text) as
  // partArrived, whatever the drop position; true when it carried one.
  bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                    const QModelIndex& parent) override;

 signals:
  // A part arrived by a drop, to be added at the end of the list.
  void partArrived(const libcore::TransferredPart& part);
  // The pictures changed: the drawing buffer shows another part, icons may look different.
  void picturesChanged();

 private:
  void entriesAboutToReset() override;
  void entriesReset() override;
  void entryAboutToInsert(int pos) override;
  void entryInserted(int pos) override;
  void entryAboutToRemove(int pos) override;
  void entryRemoved(int pos) override;
  void entryRenamed(int pos) override;
  void entryDataChanged(int pos) override;

  libcore::Document& document_;
  libcore::PreviewCache& previews_;
};

}  // namespace partshelf
