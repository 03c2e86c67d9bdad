#pragma once
// A preview picture as Qt paints it. Converted only when an item is painted, so the collection's
// compact pictures are the only copy kept.
#include <QImage>

#include "toolkit/preview_image.h"

namespace partshelf {

QImage toQImage(const toolkit::PreviewImage& preview);

}  // namespace partshelf
