/*
 * Puts a name filter between the part list and the part model while a search runs, and takes it
 * out when the search bar closes. Two selection models take turns: the collection's own, kept
 * throughout, and one the list makes for the filter. While filtering, each change of the filtered
 * selection is copied into the collection's selection as the matching collection row.
 */
#include "part_search.h"

#include <QItemSelectionModel>

#include "main_window.h"
#include "part_list_model.h"
#include "part_list_view.h"
#include "toolkit/name_filter_model.h"
#include "toolkit/search_bar.h"

namespace partshelf {

PartSearch::PartSearch(MainWindow& window)
    : QObject(&window),
      window_(window),
      bar_(new toolkit::SearchBar(window, *window.mnuParts_Main, QStringLiteral("mnuParts_Line3"),
                                  QStringLiteral("mnuParts_Find"))),
      filter_(new toolkit::NameFilterModel(this)),
      collectionSelection_(window.partList->selectionModel()) {
  bar_->setResults(*window.partList, *filter_);
  connect(bar_, &toolkit::SearchBar::textChanged, this, [this](const QString& text) {
    if (!text.isEmpty()) begin();
    filter_->setSearchText(text);
    // A part the list no longer shows is no longer the one selected (nor the one the preview
    // pane shows), whether or not the list told its selection so.
    if (filter_->sourceModel()) followFilteredSelection();
  });
  connect(bar_, &toolkit::SearchBar::closed, this, &PartSearch::end);
  connect(filter_, &toolkit::NameFilterModel::countsChanged, this, &PartSearch::matchesChanged);
}

void PartSearch::begin() {
  // An attached source model is the sign that a search is already running, so a second call does
  // nothing.
  if (filter_->sourceModel()) return;
  filter_->setSourceModel(&window_.model());
  setListModel(filter_);
}

void PartSearch::end() {
  if (!filter_->sourceModel()) return;
  setListModel(&window_.model());
  // The filter is emptied and detached only after the list is back on the full model.
  filter_->setSearchText({});
  filter_->setSourceModel(nullptr);
  window_.partList->setFocus(Qt::OtherFocusReason);
}

void PartSearch::setListModel(QAbstractItemModel* model) {
  PartListView& list = *window_.partList;
  const int selected = list.selectedRow();
  QItemSelectionModel* replaced = list.selectionModel();
  list.setModel(model);
  // Back on the full model, the selection model setModel just made is swapped for the kept
  // collection selection and deleted.
  if (model == collectionSelection_->model()) {
    QItemSelectionModel* made = list.selectionModel();
    list.setSelectionModel(collectionSelection_);
    delete made;
  } else {
    connect(list.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PartSearch::followFilteredSelection);
  }
  // Only the filter's own selection model is deleted; the collection's is never freed here.
  if (replaced != collectionSelection_) delete replaced;
  // The selected part is found again by its collection row, mapped through the filter if one is
  // now set.
  if (selected >= 0) list.showRow(selected);
}

void PartSearch::followFilteredSelection() {
  const int row = window_.partList->selectedRow();
  if (row < 0) {
    collectionSelection_->clearSelection();
    return;
  }
  const QModelIndex index = window_.model().index(row);
  collectionSelection_->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

bool PartSearch::searching() const {
  return filter_->sourceModel() && !filter_->searchText().isEmpty();
}

int PartSearch::matches() const {
  return filter_->rowCount();
}

void PartSearch::showPart(int row) {
  PartListView& list = *window_.partList;
  // A part the filter hides closes the search, so the full list can show it.
  if (list.showRow(row)) return;
  bar_->close();
  list.showRow(row);
}

}  // namespace partshelf
