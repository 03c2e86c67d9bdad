#pragma once
// The causes the part dialogs give when they refuse a part: which line of the data is wrong and
// why, or that the name is taken.
#include <QString>

#include "preview/data_check.h"

namespace partshelf {

// "<n>行目: " and what is wrong with that line, or the problem alone when no one line is to blame.
QString describeDataFault(const preview::DataFault& fault);

// The cause of refusing a name that another part of the list bears.
QString nameInUseText();

}  // namespace partshelf
