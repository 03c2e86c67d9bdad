#pragma once
// Keys for menu items the programs' menus define no keys for (Ctrl+O for open, F2 for rename).

class QAction;
class QKeySequence;
class QWidget;

namespace toolkit {

// Gives a menu item of the window's menu bar its keys: the menu shows them beside the caption,
// and pressing them anywhere in the window first lets the item's menu update which items it
// offers, as when it opens, and then chooses the item if it is offered.
void bindShortcut(QWidget& window, QAction* item, const QKeySequence& keys);

}  // namespace toolkit
