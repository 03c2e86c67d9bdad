// The File menu of the main window: new, open, save, save as, properties; the prompt before
// unsaved changes go, the questions before a save would write over what it should not, and which
// items the menu offers.
#include "app_info.h"
#include "libcore/document_source.h"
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
const QString kUntitled = QStringLiteral("名称未設定.lib");

QString qtext(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The answers of the questions before a save writes over the file the document came from.
constexpr MessageAnswer kOverwrite = toolkit::customAnswer(0);
constexpr MessageAnswer kSaveAs = toolkit::customAnswer(1);

// Asks whether to write over a file although that loses something of it; only an explicit
// choice overwrites, saving under another name is the default.
MessageAnswer askBeforeOverwriting(toolkit::Desktop& desktop, QWidget* owner, const QString& text) {
  toolkit::MessageBoxRequest request{QStringLiteral("保存"), text, MessageIcon::Warning};
  request.customButtons = {{QStringLiteral("上書き保存(&O)"), kOverwrite},
                           {QStringLiteral("名前を付けて保存(&A)..."), kSaveAs},
                           {QStringLiteral("ｷｬﾝｾﾙ"), MessageAnswer::Cancel}};
  request.defaultAnswer = kSaveAs;
  return desktop.messageBox(owner, request);
}

// Overwrite, SaveAs or Cancel, for what writing over target would lose; Overwrite when nothing.
MessageAnswer confirmOverwrite(toolkit::Desktop& desktop, QWidget* owner,
                               const libcore::OverwriteRisk& risk) {
  if (risk.partsNotRead) {
    const MessageAnswer answer = askBeforeOverwriting(
        desktop, owner,
        QStringLiteral("このﾌｧｲﾙは途中までしか読み込まれていません(読み込んだ部品: %1個).\r\n"
                       "上書きすると、読み込まれなかった部品はﾌｧｲﾙから失われます.")
            .arg(risk.partsRead));
    if (answer != kOverwrite) return answer;
  }
  if (risk.changedOnDisk) {
    return askBeforeOverwriting(
        desktop, owner,
        QStringLiteral("このﾌｧｲﾙは読み込んだ後に他のﾌﾟﾛｸﾞﾗﾑで変更されています.\r\n"
                       "上書きすると、その変更は失われます."));
  }
  return kOverwrite;
}

// Why a save failed, below the general message: the part limit, or what the file system said.
QString saveFailureDetail(const libcore::WriteReport& written, int partCount) {
  if (written == libcore::WriteOutcome::TooManyParts) {
    // The part counter of the format stops at 32,767, one short of its last part.
    return QStringLiteral("保存できる部品は32,766個までです(部品数: %1).").arg(partCount);
  }
  return QString::fromStdU16String(
      toolkit::fileStatusText(written.status, toolkit::TextStyle::Halfwidth));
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
  showTitle(kUntitled);
  parts_.setCurrentFile({});
  parts_.clearLibrary();
}

void MainWindow::mnuFile_Open_Click() {
  if (!QuerySaveChanges()) return;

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
  // The changes in memory go only now that another file is about to take their place.
  parts_.setModified(false);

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
    toolkit::MessageBoxRequest shown{qtext(failure->title), qtext(failure->text),
                                     MessageIcon::Error};
    shown.detail = qtext(libcore::failureDetail(report));
    desktop_.messageBox(this, shown);
  } else {
    emit libraryFileUsed(filePath);
  }
  if (report.refused()) {
    // Nothing of the file was read: the document is not tied to it, so a save asks for a name
    // instead of replacing a file it never understood.
    parts_.setCurrentFile({});
    showTitle(kUntitled);
  } else {
    showTitle(qtext(parts_.currentFile()));
  }
  if (const std::u16string notice =
          toolkit::recoveryNotice(toolkit::pathFromText(path), toolkit::TextStyle::Halfwidth);
      !notice.empty()) {
    message(QStringLiteral("注意"), qtext(notice), MessageIcon::Warning);
  }
  if (const std::u16string notice = libcore::unreadPartsNotice(report); !notice.empty()) {
    message(QStringLiteral("注意"), qtext(notice), MessageIcon::Warning);
  }
}

bool MainWindow::SaveLibrary(bool saveAs) {
  if (libcore::isBoardDocument(parts_)) {
    message(QStringLiteral("保存"),
            QStringLiteral("PCBﾌｧｲﾙとして保存することはできません.\r\n"
                           "ﾗｲﾌﾞﾗﾘﾌｧｲﾙとして保存してください."),
            MessageIcon::Information);
    saveAs = true;
  }

  const auto failed = [this](const QString& detail) {
    toolkit::MessageBoxRequest shown{kErrorTitle, QStringLiteral("ﾌｧｲﾙの保存に失敗しました."),
                                     MessageIcon::Error};
    shown.detail = detail;
    desktop_.messageBox(this, shown);
    return false;
  };
  std::u16string target = parts_.currentFile();
  for (;;) {
    if (target.empty() || saveAs) {
      FileDialogRequest request;
      request.mode = FileDialogRequest::Mode::Save;
      request.title = QStringLiteral("名前を付けて保存");
      request.filter = kLibraryFilter;
      request.defaultExt = kLibraryExt;
      request.folderMustExist = true;
      request.confirmOverwrite = true;
      const FileDialogResult chosen = fileDialog_.show(this, request);
      if (chosen.outcome == FileDialogResult::Outcome::Cancelled) return false;
      if (chosen.outcome == FileDialogResult::Outcome::Failed) return failed({});
      target = chosen.filePath.toStdU16String();
    }
    // Writing over the file the document came from may lose parts never read, or what another
    // program wrote since: that needs an explicit choice.
    const MessageAnswer answer =
        confirmOverwrite(desktop_, this, libcore::overwriteRisk(parts_, target));
    if (answer == MessageAnswer::Cancel) return false;
    if (answer == kOverwrite) break;
    saveAs = true;
  }
  parts_.setCurrentFile(target);

  // The writer replaces the old file only with a complete new one: a failed save leaves it as
  // it was.
  const libcore::WriteReport written = libcore::writeLibraryFile(parts_, target);
  if (written != libcore::WriteOutcome::Written) {
    return failed(saveFailureDetail(written, parts_.count()));
  }
  parts_.setSource({libcore::FileKind::Library, true, parts_.count(),
                    libcore::FileSnapshot::of(toolkit::pathFromText(target))});
  showTitle(qtext(target));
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
