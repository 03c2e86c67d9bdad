#include "toolkit/name_filter_model.h"

namespace toolkit {

QString foldForSearch(const QString& text) {
  return text.normalized(QString::NormalizationForm_KC).toCaseFolded();
}

NameFilterModel::NameFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {
  setFilterRole(Qt::DisplayRole);
}

void NameFilterModel::setSourceModel(QAbstractItemModel* source) {
  if (sourceModel()) disconnect(sourceModel(), nullptr, this, nullptr);
  // Connected before the base class connects its own handlers, so the folded names are current
  // when it filters the changed rows.
  if (source) {
    connect(source, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) {
              foldedNames_.insert(foldedNames_.begin() + first, last - first + 1, QString());
              foldRows(first, last);
            });
    connect(source, &QAbstractItemModel::rowsRemoved, this,
            [this](const QModelIndex&, int first, int last) {
              foldedNames_.erase(foldedNames_.begin() + first, foldedNames_.begin() + last + 1);
            });
    connect(source, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles) {
              if (roles.isEmpty() || roles.contains(Qt::DisplayRole))
                foldRows(topLeft.row(), bottomRight.row());
            });
    connect(source, &QAbstractItemModel::modelReset, this, &NameFilterModel::refoldAll);
    connect(source, &QAbstractItemModel::layoutChanged, this, &NameFilterModel::refoldAll);
    connect(source, &QAbstractItemModel::rowsMoved, this, &NameFilterModel::refoldAll);
  }
  QSortFilterProxyModel::setSourceModel(source);
  refoldAll();
  // After the base class's own handlers, so the counts are those of the filtered rows.
  if (source) {
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
      connect(source, signal, this, &NameFilterModel::countsChanged);
    }
    connect(source, &QAbstractItemModel::modelReset, this, &NameFilterModel::countsChanged);
    connect(source, &QAbstractItemModel::layoutChanged, this, &NameFilterModel::countsChanged);
    // A renamed part may match or no longer.
    connect(source, &QAbstractItemModel::dataChanged, this, &NameFilterModel::countsChanged);
  }
  emit countsChanged();
}

void NameFilterModel::foldRows(int first, int last) {
  for (int row = first; row <= last; ++row) {
    foldedNames_[static_cast<std::size_t>(row)] =
        foldForSearch(sourceModel()->index(row, 0).data(Qt::DisplayRole).toString());
  }
}

void NameFilterModel::refoldAll() {
  const int rows = sourceModel() ? sourceModel()->rowCount() : 0;
  foldedNames_.assign(static_cast<std::size_t>(rows), QString());
  if (rows > 0) foldRows(0, rows - 1);
}

void NameFilterModel::setSearchText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  foldedText_ = foldForSearch(text);
  // One layout change for the whole list: filtering row by row would report every run of
  // hidden rows on its own, which costs a view far more than laying out the list once.
  invalidate();
  emit countsChanged();
}

bool NameFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  if (foldedText_.isEmpty()) return true;
  const auto row = static_cast<std::size_t>(sourceRow);
  return row < foldedNames_.size() && foldedNames_[row].contains(foldedText_);
}

}  // namespace toolkit
