#pragma once
// The program's icon: the window icon, and the picture of the about box.
#include <QIcon>

namespace partshelf {

QIcon appIcon();

}  // namespace partshelf
