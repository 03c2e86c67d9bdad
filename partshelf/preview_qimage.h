#pragma once
// A preview picture as Qt paints it. Converted only when an item is painted, so the collection's
// compact pictures are the only copy kept.
#include <QImage>

#include "toolkit/preview_image.h"

namespace partshelf {

QImage toQImage(const toolkit::PreviewImage& preview);

// What a part whose data does not draw shows instead of its preview: a warning sign on grey, so
// that it cannot pass for a part that draws nothing (all black).
QImage undrawableImage();

}  // namespace partshelf
