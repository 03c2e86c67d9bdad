#include "name_list.h"

#include <QListWidget>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <string>

namespace {

// The order in which the lists show the names: indexes into `names`. Each name is case-folded once,
// unit by unit as Qt's case-insensitive comparison folds them (names read from a library never hold
// characters beyond the basic plane), into one buffer of big-endian units, so that comparing two
// names is one memcmp; equal names keep their file order.
std::vector<std::size_t> sortedOrder(const std::vector<std::u16string>& names) {
  struct Key {
    std::size_t offset;
    std::size_t length;  // in bytes
    std::size_t index;   // in names
  };
  std::size_t total = 0;
  for (const std::u16string& name : names)
    total += name.size();
  std::string folded;
  folded.reserve(2 * total);
  std::vector<Key> keys;
  keys.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    keys.push_back({folded.size(), 2 * names[i].size(), i});
    for (const char16_t c : names[i]) {
      const char32_t f = c < 0x80 ? (c >= u'A' && c <= u'Z' ? c + 0x20 : c)
                                  : QChar::toCaseFolded(static_cast<char32_t>(c));
      folded.push_back(static_cast<char>(f >> 8));
      folded.push_back(static_cast<char>(f & 0xFF));
    }
  }
  const char* const base = folded.data();
  std::sort(keys.begin(), keys.end(), [base](const Key& a, const Key& b) {
    if (const int order =
            std::memcmp(base + a.offset, base + b.offset, std::min(a.length, b.length));
        order != 0) {
      return order < 0;
    }
    return a.length != b.length ? a.length < b.length : a.index < b.index;
  });
  std::vector<std::size_t> order;
  order.reserve(keys.size());
  for (const Key& key : keys)
    order.push_back(key.index);
  return order;
}

// The names in the order the lists show them.
class SortedNames {
 public:
  explicit SortedNames(const std::vector<std::u16string>& names)
      : names_(names), order_(sortedOrder(names)) {}

  qsizetype size() const { return static_cast<qsizetype>(order_.size()); }
  QStringView operator[](qsizetype i) const { return names_[order_[static_cast<std::size_t>(i)]]; }
  QStringList list() const {
    QStringList all;
    all.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
      all.push_back((*this)[i].toString());
    return all;
  }

 private:
  const std::vector<std::u16string>& names_;
  std::vector<std::size_t> order_;
};

bool sortsBefore(QStringView a, QStringView b) {
  return a.compare(b, Qt::CaseInsensitive) < 0;
}

// Turns the entries of the list into `names` (both sorted) by removing and inserting only the
// entries that differ, so that the other entries stay, the selected one with them. Returns false,
// changing nothing, when more than `mostChanges` entries would change. `top` becomes null when
// its entry is removed.
bool updateInPlace(QListWidget& list, const SortedNames& names, int mostChanges,
                   const QListWidgetItem*& top) {
  QStringList shown;
  shown.reserve(list.count());
  for (int row = 0; row < list.count(); ++row)
    shown.push_back(list.item(row)->text());

  struct Change {
    int row;
    qsizetype name;  // the name to insert at row, or -1 to remove the entry at row
  };
  std::vector<Change> changes;
  qsizetype i = 0;  // in shown
  qsizetype j = 0;  // in names
  int row = 0;      // of the list as changed so far
  while (i < shown.size() || j < names.size()) {
    if (i < shown.size() && j < names.size() && shown[i] == names[j]) {
      ++i, ++j, ++row;
    } else if (j == names.size() || (i < shown.size() && sortsBefore(shown[i], names[j]))) {
      changes.push_back({row, -1});
      ++i;
    } else {
      changes.push_back({row++, j++});
    }
    if (static_cast<int>(changes.size()) > mostChanges) return false;
  }
  for (const Change& change : changes) {
    if (change.name < 0) {
      const QListWidgetItem* removed = list.takeItem(change.row);
      if (removed == top) top = nullptr;
      delete removed;
    } else {
      list.insertItem(change.row, names[change.name].toString());
    }
  }
  return true;
}

// The row that shows `text`: `row` itself when it still does, otherwise the first that does; -1
// when none does.
int rowShowing(const QListWidget& list, int row, const QString& text) {
  if (row >= 0 && row < list.count() && list.item(row)->text() == text) return row;
  for (int i = 0; i < list.count(); ++i)
    if (list.item(i)->text() == text) return i;
  return -1;
}

// Fills the list anew, then selects the name that was selected and brings the name that was at
// the top back to the top (or, when it has gone, the row it stood in).
void refillKeepingPlace(QListWidget& list, const SortedNames& names) {
  const QListWidgetItem* selected = list.selectedItems().value(0);
  const int selectedRow = selected ? list.row(selected) : -1;
  const QString selectedName = selected ? selected->text() : QString();
  const QListWidgetItem* top = list.itemAt(0, 0);
  const int topRow = top ? list.row(top) : -1;
  const QString topName = top ? top->text() : QString();

  list.clear();
  list.addItems(names.list());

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

}  // namespace

void fillNameList(QListWidget& list, const std::vector<std::u16string>& names,
                  NameListMarks marks) {
  // Added in one batch: inserting names one by one would shift and lay out the list for every
  // name.
  list.addItems(SortedNames(names).list());
  if (marks == NameListMarks::CheckBoxes) {
    for (int i = 0; i < list.count(); ++i) {
      QListWidgetItem* item = list.item(i);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
  }
}

void refillNameList(QListWidget& list, const std::vector<std::u16string>& names) {
  // A command changes a few names: those are changed in place. Each change moves every entry
  // after it, so a library changed throughout is listed anew in one batch instead.
  constexpr int kMostChangesInPlace = 64;
  const SortedNames sorted(names);
  const QListWidgetItem* top = list.itemAt(0, 0);
  if (!updateInPlace(list, sorted, kMostChangesInPlace, top)) {
    refillKeepingPlace(list, sorted);
  } else if (top) {
    // Entries inserted or removed above the view would move it; the name at its top stays there.
    list.scrollToItem(top, QAbstractItemView::PositionAtTop);
  }
}
