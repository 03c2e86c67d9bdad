#pragma once
// The recently used files at the end of a File menu, numbered &1 to &8, most recent first. The
// list is read from the settings each time the menu opens, so it also shows files another
// running copy of the program used.
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "toolkit/app_settings.h"

class QAction;
class QMenu;

namespace toolkit {

class RecentFilesMenu final : public QObject {
  Q_OBJECT

 public:
  // Adds a separator and the items after the menu's existing items; choosing one calls open.
  RecentFilesMenu(QMenu& menu, AppSettings& settings, std::function<void(const QString&)> open);

  // The items as they show now (for the tests; the menu refreshes them when it opens).
  const std::vector<QAction*>& items() const { return items_; }
  void refresh();

 private:
  QMenu& menu_;
  AppSettings& settings_;
  std::function<void(const QString&)> open_;
  QAction* line_;
  std::vector<QAction*> items_;
};

}  // namespace toolkit
