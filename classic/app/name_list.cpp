#include "name_list.h"

#include <QListWidget>
#include <algorithm>

void fillNameList(QListWidget& list, const std::vector<std::u16string>& names,
                  NameListMarks marks) {
  std::vector<QString> sorted;
  sorted.reserve(names.size());
  for (const std::u16string& name : names)
    sorted.push_back(QString::fromStdU16String(name));
  // Sorted once as a whole: inserting names one by one at their place would shift the list
  // for every name.
  std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });

  list.setUpdatesEnabled(false);
  for (const QString& name : sorted) {
    auto* item = new QListWidgetItem(name, &list);
    if (marks == NameListMarks::CheckBoxes) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
  }
  list.setUpdatesEnabled(true);
}
