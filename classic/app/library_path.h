#pragma once
// The path of a library file named in the windows' text.
#include <QString>
#include <filesystem>

#include "toolkit/text.h"

inline std::filesystem::path libraryPath(const QString& fileName) {
  return toolkit::pathFromText(fileName.toStdU16String());
}
