#pragma once
// What a program knows about itself: its folder, its file name, its title and version.
#include <QString>

class QWidget;

namespace toolkit {

struct AppInfo {
  QString title;
  int major = 0;
  int minor = 0;
  int revision = 0;
};

// The folder of the running program.
QString appPath();
// The running program's file name without extension.
QString appExeName();

// Sets a window title that is shown as given: "[*]" in it is Qt's mark for unsaved changes
// otherwise, and would disappear.
void setLiteralWindowTitle(QWidget& window, const QString& title);

// A size in twips (1/1440 inch) as pixels: 15 twips a pixel at 96 dpi, scaled with the screen.
int twipsToPixels(int twips, const QWidget* widget = nullptr);

}  // namespace toolkit
