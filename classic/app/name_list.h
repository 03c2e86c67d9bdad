#pragma once
// The sorted name lists of partshelf1: the part names of a library in alphabetical order with
// letter case ignored, names equal but for case in file order.
#include <QString>
#include <string>
#include <vector>

class QListWidget;

enum class NameListMarks { None, CheckBoxes };

// Appends the names to the list in sorted order (the list is expected empty); with CheckBoxes
// every entry shows an unmarked check box.
void fillNameList(QListWidget& list, const std::vector<std::u16string>& names, NameListMarks marks);

// Makes the list show these names, sorted, keeping what the user sees: the selected name stays
// selected while the list holds it, and the view stays where it was.
void refillNameList(QListWidget& list, const std::vector<std::u16string>& names);
