/*
 * Builds a search bar that stays hidden until its menu item opens it and closes on Esc. Each edit
 * emits textChanged so the window can narrow its list through a NameFilterModel. The bar then
 * selects the first row kept and updates the match count. The count also follows the filter's
 * countsChanged. An event filter on both the field and the results view turns Down and Enter into
 * moving into the list, and Esc into closing. Choosing the first match, the count and Esc in the
 * list work only after setResults.
 */
#include "toolkit/search_bar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>

#include "toolkit/name_filter_model.h"
#include "toolkit/shortcut_keys.h"

namespace toolkit {

QString countText(int count) {
  // The locale is fixed, so the grouping does not depend on the system: 32767 gives "32,767".
  return QLocale(QLocale::Japanese, QLocale::Japan).toString(count);
}

QString matchCountText(int shown, int total) {
  return countText(shown) + QStringLiteral(" / ") + countText(total);
}

SearchBar::SearchBar(QMainWindow& window, QMenu& menu, const QString& lineName,
                     const QString& itemName)
    : QToolBar(&window), field_(new QLineEdit(this)), count_(new QLabel(this)) {
  setObjectName(QStringLiteral("searchBar"));
  setMovable(false);
  setFloatable(false);
  // Not offered in the window's tool bar menu: the menu item and Esc open and close it.
  toggleViewAction()->setVisible(false);
  field_->setObjectName(QStringLiteral("searchField"));
  field_->setPlaceholderText(QStringLiteral("部品名で検索 (Escで閉じる)"));
  field_->setClearButtonEnabled(true);
  // Catches the field's keys before the line edit handles them itself.
  field_->installEventFilter(this);
  addWidget(field_);
  count_->setObjectName(QStringLiteral("searchCount"));
  count_->setContentsMargins(8, 0, 8, 0);
  addWidget(count_);
  window.addToolBar(Qt::TopToolBarArea, this);
  // While hidden the bar takes no room in the window.
  hide();

  menu.addSeparator()->setObjectName(lineName);
  findItem_ = menu.addAction(QStringLiteral("検索(&F)"));
  findItem_->setObjectName(itemName);
  bindShortcut(window, findItem_, QKeySequence::Find);
  connect(findItem_, &QAction::triggered, this, &SearchBar::open);
  connect(field_, &QLineEdit::textChanged, this, &SearchBar::search);
}

void SearchBar::setResults(QAbstractItemView& view, const NameFilterModel& filter) {
  results_ = &view;
  // Lets Esc in the list close the bar too.
  view.installEventFilter(this);
  filter_ = &filter;
  connect(&filter, &NameFilterModel::countsChanged, this, &SearchBar::showCount);
}

void SearchBar::open() {
  show();
  field_->setFocus(Qt::ShortcutFocusReason);
  field_->selectAll();
}

void SearchBar::close() {
  // Clearing emits textChanged with an empty text through search, so the window shows its whole
  // list again before the bar hides.
  field_->clear();
  hide();
  emit closed();
}

void SearchBar::search(const QString& text) {
  // The window narrows its list first; then the first of what it shows is chosen.
  emit textChanged(text);
  if (!text.isEmpty()) selectFirstMatch();
  showCount();
}

void SearchBar::selectFirstMatch() {
  // Only while the view shows this filter's rows; otherwise row 0 of the filter could stand for
  // another row in the view.
  if (!results_ || !filter_ || results_->model() != filter_) return;
  const QModelIndex first = filter_->index(0, 0);
  if (!first.isValid()) {
    // Nothing matched: no stale row stays selected.
    results_->selectionModel()->clear();
    return;
  }
  results_->setCurrentIndex(first);
  results_->scrollTo(first);
}

bool SearchBar::enterResults() {
  // False when the list is hidden or empty, so Down and Enter go on to the field's own handling.
  if (!results_ || !results_->isVisible() || !results_->model() ||
      results_->model()->rowCount() == 0) {
    return false;
  }
  // A selection the user already made is kept.
  if (!results_->selectionModel()->hasSelection())
    results_->setCurrentIndex(results_->model()->index(0, 0));
  results_->setFocus(Qt::OtherFocusReason);
  return true;
}

void SearchBar::showCount() {
  if (!filter_ || field_->text().isEmpty()) {
    count_->clear();
    return;
  }
  const QAbstractItemModel* all = filter_->sourceModel();
  // Example: 12 rows kept of 32767 shows "12 / 32,767".
  count_->setText(matchCountText(filter_->rowCount(), all ? all->rowCount() : 0));
}

bool SearchBar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QToolBar::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (watched == field_) {
    switch (key) {
      case Qt::Key_Escape:
        close();
        return true;
      case Qt::Key_Down:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        if (enterResults()) return true;
        break;
      default:
        break;
    }
  } else if (watched == results_ && key == Qt::Key_Escape && isVisible()) {
    close();
    return true;
  }
  return QToolBar::eventFilter(watched, event);
}

}  // namespace toolkit
