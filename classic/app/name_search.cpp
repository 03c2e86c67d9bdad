/*
 * Adds incremental search to the main window's name list: a search bar in the Library menu, a
 * filter model over the list's own model, and a found list laid over the name list. Typing filters
 * the overlay and shows or hides it. Moving through found names selects the same row in the name
 * list, so commands act on it. The event filter keeps the overlay sized to the list and sends
 * right clicks through.
 */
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
      names_(window.nameList),
      bar_(new toolkit::SearchBar(window, *window.mnuLib_Main, QStringLiteral("mnuLib_Line3"),
                                  QStringLiteral("mnuLib_Find"))),
      filter_(new toolkit::NameFilterModel(this)),
      found_(new QListView(window.nameList)),
      foundViewport_(found_->viewport()) {
  // The source is the list widget's own model, so a source row is a list row.
  filter_->setSourceModel(names_->model());
  bar_->setResults(*found_, *filter_);
  found_->setObjectName(QStringLiteral("foundList"));
  found_->setModel(filter_);
  found_->setSelectionMode(QAbstractItemView::SingleSelection);
  found_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  found_->setUniformItemSizes(true);
  found_->hide();
  names_->installEventFilter(this);
  foundViewport_->installEventFilter(this);

  connect(bar_, &toolkit::SearchBar::textChanged, this, &NameSearch::search);
  connect(bar_, &toolkit::SearchBar::closed, this, &NameSearch::end);
  connect(found_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) { selectInNameList(current); });
  connect(found_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& found) {
    selectInNameList(found);
    // Emitted on the name list so whatever handles its double click runs for the found name.
    emit names_->itemDoubleClicked(names_->currentItem());
  });
}

void NameSearch::search(const QString& text) {
  filter_->setSearchText(text);
  // The commands act on the name list's selection: none while no name is found.
  if (filter_->rowCount() == 0) {
    names_->setCurrentItem(nullptr);
    names_->clearSelection();
  }
  if (text.isEmpty()) {
    found_->hide();
    return;
  }
  // The overlay is a child of the list, so the list's own rect covers it exactly.
  found_->setGeometry(names_->rect());
  found_->show();
  found_->raise();
}

void NameSearch::end() {
  found_->hide();
  if (QListWidgetItem* current = names_->currentItem()) names_->scrollToItem(current);
  names_->setFocus(Qt::OtherFocusReason);
}

void NameSearch::selectInNameList(const QModelIndex& found) {
  if (!found.isValid()) return;
  names_->setCurrentRow(filter_->mapToSource(found).row());
}

bool NameSearch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == names_ && event->type() == QEvent::Resize && found_) {
    found_->setGeometry(names_->rect());
  } else if (watched == foundViewport_) {
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
        type == QEvent::MouseButtonDblClick) {
      // The right button is the name list's: its popup menu, never a change of selection.
      if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // Sent to the name list's viewport to be handled as a right click there; returning true
        // keeps the found list's selection unchanged.
        QCoreApplication::sendEvent(names_->viewport(), event);
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, event);
}
