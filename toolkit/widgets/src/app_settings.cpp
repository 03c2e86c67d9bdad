/*
 * Keeps each program's window geometry, last folder and recent-file list in the system settings
 * under "partshelf" and the program's name. The recent list is cleaned on every read and rewritten
 * whole on every change.
 */
#include "toolkit/app_settings.h"

#include <QFileInfo>

namespace toolkit {

using namespace settings_keys;

AppSettings::AppSettings(const QString& programName)
    : settings_(QStringLiteral("partshelf"), programName) {}

QByteArray AppSettings::windowGeometry() const {
  return settings_.value(kWindowGeometry).toByteArray();
}

void AppSettings::setWindowGeometry(const QByteArray& geometry) {
  settings_.setValue(kWindowGeometry, geometry);
}

QString AppSettings::lastFolder() const {
  return settings_.value(kLastFolder).toString();
}

void AppSettings::setLastFolder(const QString& folder) {
  settings_.setValue(kLastFolder, folder);
}

// Empty entries are dropped, and of duplicates only the first stays, before the list is cut to
// kMaxRecentFiles.
QStringList AppSettings::recentFiles() const {
  QStringList files = settings_.value(kRecentFiles).toStringList();
  files.removeAll(QString());
  files.removeDuplicates();
  return files.mid(0, kMaxRecentFiles);
}

// Stored absolute, so two spellings of one file make a single entry. The file moves to the front:
// with [B, A], adding A gives [A, B].
void AppSettings::addRecentFile(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  QStringList files = recentFiles();
  files.removeAll(absolute);
  files.prepend(absolute);
  settings_.setValue(kRecentFiles, files.mid(0, kMaxRecentFiles));
}

void AppSettings::removeRecentFile(const QString& path) {
  QStringList files = recentFiles();
  // A path not in the list leaves it unchanged, though it is still written back.
  files.removeAll(QFileInfo(path).absoluteFilePath());
  settings_.setValue(kRecentFiles, files);
}

}  // namespace toolkit
