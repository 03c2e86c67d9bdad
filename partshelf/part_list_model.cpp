#include "part_list_model.h"

#include <QMimeData>
#include <optional>
#include <string>
#include <string_view>

#include "draw_failure_text.h"
#include "libcore/part_transfer.h"
#include "preview_qimage.h"

namespace partshelf {
namespace {

const QString kTextFormat = QStringLiteral("text/plain");
const QString kPartFormat = QString::fromLatin1(libcore::kPartTransferFormat);

// The transfer text of a drop: the exact form when a partshelf window sent it, else plain text.
std::optional<std::u16string> transferTextOf(const QMimeData& mime) {
  if (mime.hasFormat(kPartFormat)) {
    const QByteArray bytes = mime.data(kPartFormat);
    return libcore::decodePartTransferBytes(std::string_view(bytes.constData(), bytes.size()));
  }
  if (mime.hasText()) return mime.text().toStdU16String();
  return std::nullopt;
}

}  // namespace

PartListModel::PartListModel(libcore::PartCollection& parts, QObject* parent)
    : QAbstractListModel(parent), parts_(parts) {
  parts_.setObserver(this);
}

PartListModel::~PartListModel() {
  parts_.setObserver(nullptr);
}

int PartListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : parts_.count();
}

QVariant PartListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= parts_.count()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdU16String(parts_.entry(index.row()).name);
    case Qt::DecorationRole: {
      const toolkit::PreviewImage* icon = parts_.iconOf(index.row());
      return icon ? toQImage(*icon) : undrawableImage();
    }
    case Qt::ToolTipRole: {
      const QString name = QString::fromStdU16String(parts_.entry(index.row()).name);
      // Only a part without a picture has a reason to tell: its render failed.
      if (parts_.iconOf(index.row())) return name;
      const QString why = drawFailureText(parts_.dataOf(index.row()), parts_.getZoomRatio());
      return why.isEmpty() ? name : name + QStringLiteral("\n") + why;
    }
    default:
      return {};
  }
}

Qt::ItemFlags PartListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList PartListModel::mimeTypes() const {
  return {kPartFormat, kTextFormat};
}

QMimeData* PartListModel::mimeData(const QModelIndexList& indexes) const {
  if (indexes.isEmpty() || !indexes.first().isValid()) return nullptr;
  const int pos = indexes.first().row();
  const std::u16string text =
      libcore::makePartTransferText(parts_.entry(pos).name, parts_.dataOf(pos));
  auto* mime = new QMimeData;
  const std::string exact = libcore::encodePartTransferBytes(text);
  mime->setData(kPartFormat, QByteArray(exact.data(), static_cast<qsizetype>(exact.size())));
  mime->setText(QString::fromStdU16String(text));
  return mime;
}

bool PartListModel::dropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                 const QModelIndex&) {
  if (!data) return false;
  const std::optional<std::u16string> text = transferTextOf(*data);
  if (!text) return false;
  std::optional<libcore::TransferredPart> part = libcore::parsePartTransferText(*text);
  if (!part || !parts_.addOnePart(part->name, std::move(part->data))) return false;
  emit partDropped(parts_.count() - 1);
  return true;
}

void PartListModel::entriesAboutToReset() {
  beginResetModel();
}

void PartListModel::entriesReset() {
  endResetModel();
}

void PartListModel::entryAboutToAppend(int pos) {
  beginInsertRows({}, pos, pos);
}

void PartListModel::entryAppended(int) {
  endInsertRows();
  // The drawing buffer now shows the new part.
  emit picturesChanged();
}

void PartListModel::entryAboutToRemove(int pos) {
  beginRemoveRows({}, pos, pos);
}

void PartListModel::entryRemoved(int) {
  endRemoveRows();
}

void PartListModel::entryChanged(int pos) {
  emit dataChanged(index(pos), index(pos));
}

void PartListModel::imagesChanged() {
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1), {Qt::DecorationRole});
  emit picturesChanged();
}

}  // namespace partshelf
