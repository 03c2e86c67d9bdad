#pragma once
// What a program remembers between runs, in the user's settings of that program (QSettings under
// the organisation "partshelf" and the program's name): the main window's size and place, the
// folder of the last file dialog and the recently used library files. The keys are named here;
// partshelf's view settings (view_settings.h) keep the preview pane's key in the same file.
#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

namespace toolkit {

namespace settings_keys {
inline constexpr char kWindowGeometry[] = "window/geometry";
inline constexpr char kLastFolder[] = "fileDialog/lastFolder";
inline constexpr char kRecentFiles[] = "file/recent";
}  // namespace settings_keys

class AppSettings {
 public:
  // How many recent files are kept.
  static constexpr int kMaxRecentFiles = 8;

  // The settings of the program named programName (its executable's name).
  explicit AppSettings(const QString& programName);

  QByteArray windowGeometry() const;
  void setWindowGeometry(const QByteArray& geometry);

  // The folder the file dialogs start in when the program has not chosen a file yet; empty when
  // none is remembered.
  QString lastFolder() const;
  void setLastFolder(const QString& folder);

  // Most recent first, at most kMaxRecentFiles, no path twice.
  QStringList recentFiles() const;
  // Puts the file first in the recent files.
  void addRecentFile(const QString& path);
  // Takes the file out of the recent files (it is gone).
  void removeRecentFile(const QString& path);

 private:
  QSettings settings_;
};

}  // namespace toolkit
