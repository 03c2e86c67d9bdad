/*
 * Shows the document's parts as a flat list and follows the document as its observer. Each
 * observer callback brackets the change with the matching begin/end reset, insert or remove call,
 * so the row count Qt is told matches document_.count(). Icons and tool tips read the preview
 * cache whenever a view asks, so refreshPictures only has to announce that every decoration
 * changed.
 */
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

// The part a drop carries: exactly when a partshelf window sent it, else as plain text carries it.
std::optional<libcore::TransferredPart> partOf(const QMimeData& mime) {
  // The exact format is checked first, so a drop carrying both formats, as mimeData produces, is
  // decoded rather than parsed from its text.
  if (mime.hasFormat(kPartFormat)) {
    const QByteArray bytes = mime.data(kPartFormat);
    return libcore::decodePartTransferBytes(std::string_view(bytes.constData(), bytes.size()));
  }
  if (mime.hasText()) return libcore::parsePartTransferText(mime.text().toStdU16String());
  return std::nullopt;
}

}  // namespace

PartListModel::PartListModel(libcore::Document& document, libcore::PreviewCache& previews,
                             QObject* parent)
    : QAbstractListModel(parent), document_(document), previews_(previews) {
  // Removed again in the destructor, so the document stops calling into the model once it is gone.
  document_.addObserver(this);
}

PartListModel::~PartListModel() {
  document_.removeObserver(this);
}

void PartListModel::refreshPictures() {
  // With no rows index(0) is invalid, so only picturesChanged goes out; with 5 rows the range is
  // rows 0 to 4, decoration role only.
  if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1), {Qt::DecorationRole});
  emit picturesChanged();
}

int PartListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : document_.count();
}

QVariant PartListModel::data(const QModelIndex& index, int role) const {
  // A row past the document's end gets an empty variant instead of an entry lookup.
  if (!index.isValid() || index.row() >= document_.count()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdU16String(document_.entry(index.row()).name);
    case Qt::DecorationRole: {
      const toolkit::PreviewImage* icon = previews_.previewOf(index.row());
      return icon ? toQImage(*icon) : undrawableImage();
    }
    case Qt::ToolTipRole: {
      const QString name = QString::fromStdU16String(document_.entry(index.row()).name);
      // Only a part without a picture has a reason to tell: it does not draw.
      if (previews_.previewOf(index.row())) return name;
      const QString why = drawFailureText(document_.dataOf(index.row()), previews_.ratio());
      // An empty reason gives the bare name, not the name followed by an empty line.
      return why.isEmpty() ? name : name + QStringLiteral("\n") + why;
    }
    default:
      return {};
  }
}

Qt::ItemFlags PartListModel::flags(const QModelIndex& index) const {
  // The invalid index is the space around the tiles; accepting drops there lets a part land
  // anywhere in the list.
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList PartListModel::mimeTypes() const {
  return {kPartFormat, kTextFormat};
}

QMimeData* PartListModel::mimeData(const QModelIndexList& indexes) const {
  // An empty list or an invalid first index gives no drag data at all.
  if (indexes.isEmpty() || !indexes.first().isValid()) return nullptr;
  const int pos = indexes.first().row();
  const std::u16string_view name = document_.entry(pos).name;
  const std::u16string_view data = document_.dataOf(pos);
  auto* mime = new QMimeData;
  const std::string exact = libcore::encodePartTransferBytes(name, data);
  mime->setData(kPartFormat, QByteArray(exact.data(), static_cast<qsizetype>(exact.size())));
  mime->setText(QString::fromStdU16String(libcore::makePartTransferText(name, data)));
  return mime;
}

bool PartListModel::dropMimeData(const QMimeData* data, Qt::DropAction, int, int,
                                 const QModelIndex&) {
  if (!data) return false;
  const std::optional<libcore::TransferredPart> part = partOf(*data);
  if (!part) return false;
  // True only means a part was read; whether the document takes it is up to whoever handles
  // partArrived.
  emit partArrived(*part);
  return true;
}

void PartListModel::entriesAboutToReset() {
  beginResetModel();
}

void PartListModel::entriesReset() {
  endResetModel();
}

void PartListModel::entryAboutToInsert(int pos) {
  beginInsertRows({}, pos, pos);
}

void PartListModel::entryInserted(int) {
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

void PartListModel::entryRenamed(int pos) {
  emit dataChanged(index(pos), index(pos));
}

void PartListModel::entryDataChanged(int pos) {
  emit dataChanged(index(pos), index(pos));
  emit picturesChanged();
}

}  // namespace partshelf
