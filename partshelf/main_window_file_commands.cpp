// The File menu of the main window: new, open, save, save as, properties; the prompt before
// unsaved changes go, and which items the menu offers.
#include "app_info.h"
#include "libcore/library_reader.h"
#include "libcore/library_writer.h"
#include "libcore/reader_messages.h"
#include "main_window.h"
#include "toolkit/file_status_text.h"
#include "toolkit/text.h"

namespace partshelf {
namespace {

using toolkit::FileDialogRequest;
using toolkit::FileDialogResult;
using toolkit::MessageAnswer;
using toolkit::MessageButtons;
using toolkit::MessageIcon;

const QString kErrorTitle = QStringLiteral("ｴﾗｰ");
const QString kLibraryFilter = QStringLiteral("Orvane ﾗｲﾌﾞﾗﾘﾌｧｲﾙ(*.lib)|*.lib");
const QString kLibraryExt = QStringLiteral(".lib");

// A board file is kept apart by the last three letters of its name, exactly as written.
bool isBoardFile(const std::u16string& path) {
  return path.size() > 3 && path.ends_with(u"pcb");
}

QString qtext(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

bool MainWindow::QuerySaveChanges() {
  if (!parts_.isModified()) return true;
  switch (message(QStringLiteral("保存しますか？"),
                  QStringLiteral("現在編集中のﾌｧｲﾙは変更後に保存されていません."),
                  MessageIcon::Warning, MessageButtons::YesNoCancel)) {
    case MessageAnswer::Yes:
      return SaveLibrary(false);
    case MessageAnswer::No:
      return true;
    default:
      return false;
  }
}

void MainWindow::mnuFile_New_Click() {
  if (!QuerySaveChanges()) return;
  parts_.setModified(false);
  showTitle(QStringLiteral("名称未設定.lib"));
  parts_.setCurrentFile({});
  parts_.clearLibrary();
}

void MainWindow::mnuFile_Open_Click() {
  if (!QuerySaveChanges()) return;
  parts_.setModified(false);

  FileDialogRequest request;
  request.mode = FileDialogRequest::Mode::Open;
  request.title = QStringLiteral("開く");
  request.filter = kLibraryFilter + QStringLiteral("|Orvane PCBﾌｧｲﾙ(*.pcb)|*.pcb");
  request.defaultExt = kLibraryExt;
  request.fileMustExist = true;
  const FileDialogResult chosen = fileDialog_.show(this, request);
  if (chosen.outcome == FileDialogResult::Outcome::Cancelled) return;
  if (chosen.outcome == FileDialogResult::Outcome::Failed) {
    message(kErrorTitle, QStringLiteral("ﾌｧｲﾙの読み込みに失敗しました."), MessageIcon::Error);
    return;
  }

  readLibrary(chosen.filePath);
}

void MainWindow::openLibraryFile(const QString& path) {
  if (!QuerySaveChanges()) return;
  parts_.setModified(false);
  // The file dialogs offer it next, as if it had been chosen in one.
  fileDialog_.setFileName(path);
  readLibrary(path);
}

void MainWindow::readLibrary(const QString& filePath) {
  // The reader sets the current file itself, so it gets a path of its own, not a view of it.
  const std::u16string path = filePath.toStdU16String();
  parts_.setCurrentFile(path);
  const libcore::ReadReport report = libcore::readLibraryFile(parts_, path, GetZoomRatio(), [this] {
    return message(qtext(libcore::kBoardFilePrompt.title), qtext(libcore::kBoardFilePrompt.text),
                   MessageIcon::Information, MessageButtons::OkCancel) == MessageAnswer::Ok;
  });
  if (const libcore::ReaderMessage* failure = libcore::messageFor(report.outcome)) {
    message(qtext(failure->title), qtext(failure->text), MessageIcon::Error);
  } else {
    emit libraryFileUsed(filePath);
  }
  showTitle(qtext(parts_.currentFile()));
  if (const std::u16string notice = toolkit::recoveryNotice(toolkit::pathFromText(path));
      !notice.empty()) {
    message(QStringLiteral("注意"), qtext(notice), MessageIcon::Warning);
  }
}

bool MainWindow::SaveLibrary(bool saveAs) {
  if (isBoardFile(parts_.currentFile())) {
    message(QStringLiteral("保存"),
            QStringLiteral("PCBﾌｧｲﾙとして保存することはできません.\r\n"
                           "ﾗｲﾌﾞﾗﾘﾌｧｲﾙとして保存してください."),
            MessageIcon::Information);
    saveAs = true;
  }

  // The system's reason, where there is one, goes below the message.
  const auto failed = [this](const toolkit::FileStatus& why = {}) {
    desktop_.messageBox(
        this, {kErrorTitle, QStringLiteral("ﾌｧｲﾙの保存に失敗しました."), MessageIcon::Error,
               MessageButtons::Ok, QString::fromStdU16String(toolkit::fileStatusText(why))});
    return false;
  };
  if (parts_.currentFile().empty() || saveAs) {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Mode::Save;
    request.title = QStringLiteral("名前を付けて保存");
    request.filter = kLibraryFilter;
    request.defaultExt = kLibraryExt;
    request.folderMustExist = true;
    request.confirmOverwrite = true;
    const FileDialogResult chosen = fileDialog_.show(this, request);
    if (chosen.outcome == FileDialogResult::Outcome::Cancelled) return false;
    if (chosen.outcome == FileDialogResult::Outcome::Failed) return failed();
    parts_.setCurrentFile(chosen.filePath.toStdU16String());
  }
  // The writer replaces the old file only with a complete new one: a failed save leaves it as
  // it was.
  if (const libcore::WriteReport written = libcore::writeLibraryFile(parts_, parts_.currentFile());
      written != libcore::WriteOutcome::Written) {
    return failed(written.status);
  }

  showTitle(qtext(parts_.currentFile()));
  parts_.setModified(false);
  emit libraryFileUsed(qtext(parts_.currentFile()));
  return true;
}

void MainWindow::mnuFile_Property_Click() {
  message(QStringLiteral("ﾌﾟﾛﾊﾟﾃｨ"), QStringLiteral("部品数：%1").arg(parts_.count()),
          MessageIcon::Information);
}

void MainWindow::mnuFile_Main_AboutToShow() {
  mnuFile_Save->setEnabled(parts_.isModified());
  mnuFile_SaveAs->setEnabled(parts_.count() > 0);
}

}  // namespace partshelf
