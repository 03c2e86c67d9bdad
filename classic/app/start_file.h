#pragma once
// The library named on partshelf1's command line, as a file manager names it.
#include <QString>

class ClassicMainWindow;

namespace toolkit {
class Desktop;
}

// Opens the library at this path; when the path names no file (it is missing, or a folder) the
// window says so with the path and why, and stays as it was.
void openStartFile(ClassicMainWindow& window, toolkit::Desktop& desktop, const QString& path);
