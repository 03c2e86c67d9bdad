#pragma once
// The icon of partshelf, drawn in code: a part preview in small, two red lands joined by a green
// line on black, in plain colours only.
#include <QIcon>
#include <QImage>

namespace partshelf {

// The icon at size × size pixels.
QImage appIconImage(int size);
// The icon in the sizes a desktop asks for.
QIcon appIcon();

}  // namespace partshelf
