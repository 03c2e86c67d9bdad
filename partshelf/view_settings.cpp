#include "view_settings.h"

#include <QSettings>

namespace partshelf {
namespace {

const QString kPreviewPaneKey = QStringLiteral("view/previewPane");

QSettings settings() {
  return QSettings(QStringLiteral("partshelf"), QStringLiteral("partshelf"));
}

}  // namespace

bool previewPaneShown() {
  return settings().value(kPreviewPaneKey, false).toBool();
}

void setPreviewPaneShown(bool shown) {
  settings().setValue(kPreviewPaneKey, shown);
}

}  // namespace partshelf
