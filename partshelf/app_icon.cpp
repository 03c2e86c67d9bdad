#include "app_icon.h"

// The resources live in a static library, so they are registered by hand before use.
static void registerResources() {
  Q_INIT_RESOURCE(partshelf);
}

namespace partshelf {

QIcon appIcon() {
  registerResources();
  return QIcon(QStringLiteral(":/partshelf/partshelf.png"));
}

}  // namespace partshelf
