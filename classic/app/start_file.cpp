/*
 * Opens the library named at start. Only when the window declines the path and it is not a regular
 * file does it report why, both on standard error and in a message box.
 */
#include "start_file.h"

#include <QFileInfo>
#include <cstdio>
#include <system_error>

#include "classic_main_window.h"
#include "toolkit/file_status_text.h"

void openStartFile(ClassicMainWindow& window, toolkit::Desktop& desktop, const QString& path) {
  if (window.openLibraryFile(path)) return;
  const QFileInfo file(path);
  if (file.isFile()) return;  // a board file, refused in a message of the window
  // A folder is NotAFile with is_a_directory; anything else that exists but is not a file is
  // NotAFile with no system code; a missing path is NotFound.
  const toolkit::FileStatus why =
      file.exists()
          ? toolkit::FileStatus(
                toolkit::FileError::NotAFile,
                file.isDir() ? std::make_error_code(std::errc::is_a_directory) : std::error_code())
          : toolkit::FileStatus(toolkit::FileError::NotFound);
  // Also for whoever started the program from a terminal.
  std::fprintf(stderr, "partshelf1: %s: %s\n", qPrintable(path),
               file.exists() ? "not a file" : "no such file");
  desktop.messageBox(&window,
                     {QStringLiteral("エラー"),
                      QStringLiteral("ライブラリファイル(%1)を開けませんでした。").arg(path),
                      toolkit::MessageIcon::Warning, toolkit::MessageButtons::Ok,
                      QString::fromStdU16String(toolkit::fileStatusText(why))});
}
