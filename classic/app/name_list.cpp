#include "name_list.h"

#include <QListWidget>
#include <QStringList>
#include <algorithm>

namespace {

// The row of the list that shows `text`: `row` itself when it still does, otherwise the first
// that does; -1 when none does.
int rowShowing(const QListWidget& list, int row, const QString& text) {
  if (row >= 0 && row < list.count() && list.item(row)->text() == text) return row;
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->text() == text) return i;
  return -1;
}

}  // namespace

void fillNameList(QListWidget& list, const std::vector<std::u16string>& names,
                  NameListMarks marks) {
  QStringList sorted;
  sorted.reserve(static_cast<qsizetype>(names.size()));
  for (const std::u16string& name : names)
    sorted.push_back(QString::fromStdU16String(name));
  // Sorted once as a whole and added in one batch: inserting names one by one would shift and
  // lay out the list for every name.
  std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  list.addItems(sorted);
  if (marks == NameListMarks::CheckBoxes) {
    for (int i = 0; i < list.count(); ++i) {
      QListWidgetItem* item = list.item(i);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
  }
}

void refillNameList(QListWidget& list, const std::vector<std::u16string>& names) {
  const QListWidgetItem* current = list.selectedItems().value(0);
  const int selectedRow = current ? list.row(current) : -1;
  const QString selectedName = current ? current->text() : QString();
  const QListWidgetItem* top = list.itemAt(0, 0);
  const int topRow = top ? list.row(top) : -1;
  const QString topName = top ? top->text() : QString();

  list.clear();
  fillNameList(list, names, NameListMarks::None);

  if (selectedRow >= 0) {
    if (const int row = rowShowing(list, selectedRow, selectedName); row >= 0)
      list.setCurrentRow(row);
  }
  if (topRow >= 0 && list.count() > 0) {
    int row = rowShowing(list, topRow, topName);
    if (row < 0) row = std::min(topRow, list.count() - 1);
    list.scrollToItem(list.item(row), QAbstractItemView::PositionAtTop);
  }
}
