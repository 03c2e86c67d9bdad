// Test main for window tests: a QApplication on the offscreen platform unless a display is
// chosen explicitly, with Qt's Japanese texts as the programs have them, and settings and state
// (recovery copies) in a temporary folder of this run, never the user's own.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "toolkit/japanese_translation.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  toolkit::installJapaneseTranslation(app);
  const QTemporaryDir settingsDir;
  if (!settingsDir.isValid()) return 1;
  qputenv("XDG_STATE_HOME", QFile::encodeName(settingsDir.filePath(QStringLiteral("state"))));
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
      QSettings::setPath(format, scope, settingsDir.path());
    }
  }
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
