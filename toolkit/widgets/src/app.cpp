/*
 * Small helpers for where the program lives on disk, for window titles shown exactly as given, and
 * for turning twips into pixels on the screen a widget is on.
 */
#include "toolkit/app.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace toolkit {

QString appPath() {
  return QCoreApplication::applicationDirPath();
}

// Only the last suffix is dropped, so "a.b.exe" gives "a.b".
QString appExeName() {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void setLiteralWindowTitle(QWidget& window, const QString& title) {
  // Doubled, the mark stands for itself.
  window.setWindowTitle(QString(title).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")));
}

// Twips are converted at 15 per pixel at 96 dpi, then scaled by the screen's logical dpi: 1440
// twips is 96 pixels at 96 dpi and 144 at 144 dpi. The +0.5 rounds to the nearest pixel.
int twipsToPixels(int twips, const QWidget* widget) {
  constexpr double kTwipsPerPixelAt96Dpi = 15.0;
  const QScreen* screen =
      widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
  const double scale = screen ? screen->logicalDotsPerInch() / 96.0 : 1.0;
  return static_cast<int>(twips / kTwipsPerPixelAt96Dpi * scale + 0.5);
}

}  // namespace toolkit
