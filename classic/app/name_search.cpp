#include "name_search.h"

#include <QCoreApplication>
#include <QListView>
#include <QListWidget>
#include <QMouseEvent>

#include "classic_main_window.h"
#include "toolkit/name_filter_model.h"
#include "toolkit/search_bar.h"

NameSearch::NameSearch(ClassicMainWindow& window)
    : QObject(&window),
      window_(window),
      bar_(new toolkit::SearchBar(window)),
      filter_(new toolkit::NameFilterModel(this)),
      found_(new QListView(window.nameList)) {
  QListWidget& names = *window_.nameList;
  filter_->setSourceModel(names.model());
  found_->setObjectName(QStringLiteral("foundList"));
  found_->setModel(filter_);
  found_->setSelectionMode(QAbstractItemView::SingleSelection);
  found_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  found_->setUniformItemSizes(true);
  found_->hide();
  names.installEventFilter(this);
  found_->viewport()->installEventFilter(this);

  connect(bar_, &toolkit::SearchBar::textChanged, this, &NameSearch::search);
  connect(bar_, &toolkit::SearchBar::closed, this, &NameSearch::end);
  connect(found_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { selectInNameList(current); });
  connect(found_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& found) {
    selectInNameList(found);
    emit window_.nameList->itemDoubleClicked(window_.nameList->currentItem());
  });
}

void NameSearch::search(const QString& text) {
  filter_->setSearchText(text);
  if (text.isEmpty()) {
    found_->hide();
    return;
  }
  found_->setGeometry(window_.nameList->rect());
  found_->show();
  found_->raise();
}

void NameSearch::end() {
  found_->hide();
  QListWidget& names = *window_.nameList;
  if (QListWidgetItem* current = names.currentItem()) names.scrollToItem(current);
  names.setFocus(Qt::OtherFocusReason);
}

void NameSearch::selectInNameList(const QModelIndex& found) {
  if (!found.isValid()) return;
  window_.nameList->setCurrentRow(filter_->mapToSource(found).row());
}

bool NameSearch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_.nameList && event->type() == QEvent::Resize) {
    found_->setGeometry(window_.nameList->rect());
  } else if (watched == found_->viewport()) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
        type == QEvent::MouseButtonDblClick) {
      // The right button is the name list's: its popup menu, never a change of selection.
      if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        QCoreApplication::sendEvent(window_.nameList->viewport(), event);
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}
