#pragma once
// A view of a list model that keeps the rows whose names contain a search text. Names and text
// are compared in their folded form (foldForSearch), so letter case and the halfwidth and
// fullwidth forms of a character do not count. Row numbers of the list being filtered stay the
// source's: views map their rows back with mapToSource.
#include <QSortFilterProxyModel>
#include <QString>
#include <vector>

namespace toolkit {

// The form names are compared in: compatibility forms unified (ｺﾈｸﾀ and コネクタ, ＳＯＩＣ and
// SOIC), then letter case folded.
QString foldForSearch(const QString& text);

class NameFilterModel final : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  explicit NameFilterModel(QObject* parent = nullptr);

  void setSourceModel(QAbstractItemModel* source) override;
  // Keeps the rows whose name contains text; an empty text keeps every row.
  void setSearchText(const QString& text);
  const QString& searchText() const { return text_; }

 signals:
  // The number of rows kept or of the source's rows may have changed.
  void countsChanged();

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  // The folded names follow the source row by row, so a keystroke folds only the search text.
  void foldRows(int first, int last);
  void refoldAll();

  QString text_;
  QString foldedText_;
  std::vector<QString> foldedNames_;
};

}  // namespace toolkit
