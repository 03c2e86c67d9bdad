// Writes the icon of partshelf1 as a PNG for the desktop entry: icon_tool <file.png> <size>.
#include <QString>
#include <cstdio>

#include "app_icon.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: partshelf1_icon <file.png> <size>\n", stderr);
    return 2;
  }
  const int size = QString::fromLocal8Bit(argv[2]).toInt();
  if (size <= 0 || !classicAppIconImage(size).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fputs("partshelf1_icon: cannot write the icon\n", stderr);
    return 1;
  }
  return 0;
}
