/*
 * Keeps two view choices between runs through QSettings under the name partshelf; each call opens
 * its own settings object, and both choices read false until first set.
 */
#include "view_settings.h"

#include <QSettings>

namespace partshelf {
namespace {

const QString kPreviewPaneKey = QStringLiteral("view/previewPane");
const QString kWholePartKey = QStringLiteral("view/wholePartTiles");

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

bool wholePartTiles() {
  return settings().value(kWholePartKey, false).toBool();
}

void setWholePartTiles(bool whole) {
  settings().setValue(kWholePartKey, whole);
}

}  // namespace partshelf
