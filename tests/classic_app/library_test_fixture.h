/*
 * Each test gets a fresh temporary folder, a scripted desktop and a main window built on that
 * desktop. The helpers write and read a file's raw bytes and open a library by queuing the file
 * choice before triggering the File menu action. They also read the names a list widget shows.
 * Tests script the desktop's answers before each action, then compare the file's bytes and the
 * listed names.
 */
#pragma once
// A main window over libraries in a temporary folder, driven through a scripted desktop.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QStringList>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "classic_main_window.h"
#include "toolkit/file_status_text.h"
#include "toolkit/file_system.h"
#include "toolkit/scripted_desktop.h"

class LibraryTest : public testing::Test {
 protected:
  void SetUp() override { main.show(); }
  // Runs even when a test stopped early on a failed ASSERT, so injected write faults never outlive
  // their test.
  void TearDown() override { toolkit::clearWriteFaults(); }

  QString path(const QString& fileName) const { return dir.filePath(fileName); }

  static void writeBytes(const QString& file, const std::string& bytes) {
    // Binary mode keeps the "\r\n" line ends exactly as given, and the default open mode truncates
    // any earlier contents.
    std::ofstream out(file.toStdString(), std::ios::binary);
    out << bytes;
  }
  // The detail under a message for a write the system refused with `code`.
  static QString writeFailure(int code) {
    return QString::fromStdU16String(
        toolkit::fileStatusText({toolkit::FileError::WriteFailed, {code, std::system_category()}}));
  }
  static std::string readBytes(const QString& file) {
    std::ifstream in(file.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Writes a library and opens it through the File menu.
  QString openLibrary(const std::string& bytes, const QString& fileName = "parts.lib") {
    const QString file = path(fileName);
    writeBytes(file, bytes);
    // The choice must be queued before the trigger, because the action asks the desktop for the
    // file while it runs.
    desktop.expectFileChosen("ライブラリファイルを開く", file);
    main.mnuFile_OpenLibrary->trigger();
    return file;
  }

  QStringList listed() const { return entries(*main.nameList); }
  static QStringList entries(const QListWidget& list) {
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
      names << list.item(i)->text();
    return names;
  }
  void select(const QString& name) {
    const QList<QListWidgetItem*> found = main.nameList->findItems(name, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << name.toStdString();
    found.constFirst()->setSelected(true);
  }

  QTemporaryDir dir;
  toolkit::ScriptedDesktop desktop;
  // Members are built in declaration order, so the desktop exists before the window that is given
  // it.
  ClassicMainWindow main{desktop};
};
