#include "toolkit/search_bar.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>

namespace toolkit {

SearchBar::SearchBar(QMainWindow& window) : QToolBar(&window), field_(new QLineEdit(this)) {
  setObjectName(QStringLiteral("searchBar"));
  setMovable(false);
  setFloatable(false);
  // Not offered in the window's tool bar menu: Ctrl+F and Esc open and close it.
  toggleViewAction()->setVisible(false);
  field_->setObjectName(QStringLiteral("searchField"));
  field_->setPlaceholderText(QStringLiteral("部品名で検索 (Escで閉じる)"));
  field_->setClearButtonEnabled(true);
  field_->installEventFilter(this);
  addWidget(field_);
  window.addToolBar(Qt::TopToolBarArea, this);
  hide();

  auto* find = new QAction(this);
  find->setObjectName(QStringLiteral("findAction"));
  find->setShortcut(QKeySequence::Find);
  find->setShortcutContext(Qt::WindowShortcut);
  window.addAction(find);
  connect(find, &QAction::triggered, this, &SearchBar::open);
  connect(field_, &QLineEdit::textChanged, this, &SearchBar::textChanged);
}

void SearchBar::open() {
  show();
  field_->setFocus(Qt::ShortcutFocusReason);
  field_->selectAll();
}

void SearchBar::close() {
  field_->clear();
  hide();
  emit closed();
}

bool SearchBar::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_ && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    close();
    return true;
  }
  return QToolBar::eventFilter(watched, event);
}

}  // namespace toolkit
