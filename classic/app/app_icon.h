#pragma once
// The icon of partshelf1, drawn in code: a chip beside the lines of a name list.
#include <QIcon>
#include <QImage>

// The icon at size × size pixels.
QImage classicAppIconImage(int size);
QIcon classicAppIcon();
