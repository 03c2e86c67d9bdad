/*
 * Adds the recent-file items to a File menu and rebuilds them from the settings each time the menu
 * opens. The old items are deleted and new ones appended in list order, and the separator is
 * hidden while the list is empty.
 */
#include "toolkit/recent_files_menu.h"

#include <QAction>
#include <QMenu>
#include <utility>

namespace toolkit {

RecentFilesMenu::RecentFilesMenu(QMenu& menu, AppSettings& settings,
                                 std::function<void(const QString&)> open)
    : QObject(&menu), menu_(menu), settings_(settings), open_(std::move(open)) {
  line_ = menu_.addSeparator();
  line_->setObjectName(QStringLiteral("mnuFile_RecentLine"));
  connect(&menu_, &QMenu::aboutToShow, this, &RecentFilesMenu::refresh);
  refresh();
}

void RecentFilesMenu::refresh() {
  // Deleting an action also takes it out of the menu.
  for (QAction* item : items_)
    delete item;
  items_.clear();
  const QStringList files = settings_.recentFiles();
  line_->setVisible(!files.isEmpty());
  for (int i = 0; i < files.size(); ++i) {
    // "&" in a path would turn the next letter into the item's mnemonic.
    QString shown = files[i];
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Example: the third file "C:\A&B.txt" is shown as "&3 C:\A&&B.txt", so the menu reads "3
    // C:\A&B.txt" with 3 as its key.
    QAction* item = menu_.addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
    item->setObjectName(QStringLiteral("mnuFile_Recent"));
    // The unescaped path is the one captured and passed to open.
    const QString path = files[i];
    connect(item, &QAction::triggered, this, [this, path] { open_(path); });
    items_.push_back(item);
  }
}

}  // namespace toolkit
