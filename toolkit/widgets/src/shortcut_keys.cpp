#include "toolkit/shortcut_keys.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace toolkit {

void bindShortcut(QWidget& window, QAction* item, const QKeySequence& keys) {
  // Shown in the menu; the item itself answers the keys only while its menu is open.
  item->setShortcut(keys);
  item->setShortcutContext(Qt::WidgetShortcut);

  auto* key = new QAction(&window);
  key->setObjectName(item->objectName() + QStringLiteral("_Key"));
  key->setShortcut(keys);
  key->setShortcutContext(Qt::WindowShortcut);
  window.addAction(key);
  QObject::connect(key, &QAction::triggered, item, [item] {
    bool offered = true;
    for (QObject* owner : item->associatedObjects()) {
      if (auto* menu = qobject_cast<QMenu*>(owner)) {
        emit menu->aboutToShow();
        offered = offered && menu->menuAction()->isEnabled();
      }
    }
    if (offered && item->isEnabled() && item->isVisible()) item->trigger();
  });
}

}  // namespace toolkit
