// The File menu of the main window: new, open, save, save as, properties; the prompt before
// unsaved changes go, the questions before a save would write over what it should not, and which
// items the menu offers. An open reads into a document of its own, which takes the open one's
// place only when the file was not refused; a save ties the document to its file only once
// written.
#include <optional>

#include "app_info.h"
#include "libcore/admission.h"
#include "libcore/document_source.h"
#include "libcore/library_reader.h"
#include "libcore/library_writer.h"
#include "libcore/reader_messages.h"
#include "main_window.h"
#include "part_list_model.h"
#include "preview/draw_failure.h"
#include "toolkit/board_file.h"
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

// The board-file guard: the document is one, or the file chosen to save to.
void refuseBoardFile(toolkit::Desktop& desktop, QWidget* owner) {
  desktop.messageBox(owner, {QStringLiteral("保存"),
                             QStringLiteral("PCBﾌｧｲﾙとして保存することはできません.\r\n"
                                            "ﾗｲﾌﾞﾗﾘﾌｧｲﾙとして保存してください."),
                             MessageIcon::Information});
}

// Which file a refused or stopped read was of, and why.
QString readFailureDetail(const QString& path, const libcore::ReadReport& report) {
  const std::u16string cause =
      report.fileStatus != toolkit::FileError::None
          ? toolkit::fileStatusText(report.fileStatus, toolkit::TextStyle::Halfwidth)
          : libcore::failureDetail(report);
  return cause.empty() ? path : path + QStringLiteral("\r\n") + qtext(cause);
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
  if (!document_.isModified()) return true;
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
  document_.clear();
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
  readLibrary(chosen.filePath);
}

MainWindow::OpenOutcome MainWindow::openLibraryFile(const QString& path) {
  if (!QuerySaveChanges()) return OpenOutcome::Kept;
  // The file dialogs offer it next, as if it had been chosen in one.
  fileDialog_.setFileName(path);
  return readLibrary(path);
}

MainWindow::OpenOutcome MainWindow::readLibrary(const QString& filePath) {
  libcore::Document read(preview::checkPartData);
  libcore::PreviewCache readPreviews(read, tileDrawer(), GetZoomRatio());
  const std::u16string path = filePath.toStdU16String();
  const libcore::ReadReport report = libcore::readLibraryFile(read, path, readPreviews, [this] {
    return message(qtext(libcore::kBoardFilePrompt.title), qtext(libcore::kBoardFilePrompt.text),
                   MessageIcon::Information, MessageButtons::OkCancel) == MessageAnswer::Ok;
  });
  if (const libcore::ReaderMessage* failure = libcore::messageFor(report.outcome)) {
    toolkit::MessageBoxRequest shown{qtext(failure->title), qtext(failure->text),
                                     MessageIcon::Error};
    shown.detail = readFailureDetail(filePath, report);
    desktop_.messageBox(this, shown);
  }
  // An interrupted save may have left the file short (or empty) and its old content beside it:
  // worth telling whether or not the file could be read.
  const auto tellOfRecoveryCopies = [&] {
    if (const std::u16string notice =
            toolkit::recoveryNotice(toolkit::pathFromText(path), toolkit::TextStyle::Halfwidth);
        !notice.empty()) {
      message(QStringLiteral("注意"), qtext(notice), MessageIcon::Warning);
    }
  };
  // Nothing of a refused file was read: the library open before stays, untouched.
  if (report.refused()) {
    tellOfRecoveryCopies();
    return report.fileStatus == toolkit::FileError::NotFound ? OpenOutcome::Missing
                                                             : OpenOutcome::Kept;
  }
  replaceDocument(std::move(read), std::move(readPreviews));
  if (!libcore::messageFor(report.outcome)) emit libraryFileUsed(filePath);
  if (document_.count() > libcore::kMostSavedParts) {
    message(QStringLiteral("注意"),
            QStringLiteral("このﾗｲﾌﾞﾗﾘには部品が%1個あるため、このままでは保存できません"
                           "(保存できる部品は32,766個までです).\r\n"
                           "部品(P) > 選択部品の削除(D)で部品を減らすと保存できます.")
                .arg(document_.count()),
            MessageIcon::Information);
  }
  tellOfRecoveryCopies();
  if (const std::u16string notice = libcore::unreadPartsNotice(report); !notice.empty()) {
    message(QStringLiteral("注意"), qtext(notice), MessageIcon::Warning);
  }
  return OpenOutcome::Opened;
}

void MainWindow::replaceDocument(libcore::Document&& read, libcore::PreviewCache&& previews) {
  document_.adopt(std::move(read));
  previews_.adopt(std::move(previews));
  model_->refreshPictures();
}

bool MainWindow::restoreCopy(const QString& copyPath, const QString& file,
                             libcore::DocumentSource source) {
  libcore::Document read(preview::checkPartData);
  libcore::PreviewCache readPreviews(read, tileDrawer(), GetZoomRatio());
  if (libcore::readLibraryFile(read, copyPath.toStdU16String(), readPreviews, {}).outcome !=
      libcore::ReadOutcome::Read) {
    return false;
  }
  replaceDocument(std::move(read), std::move(readPreviews));
  document_.tieTo(file.toStdU16String(), std::move(source));
  return true;
}

bool MainWindow::SaveLibrary(bool saveAs) {
  if (libcore::isBoardDocument(document_)) {
    refuseBoardFile(desktop_, this);
    saveAs = true;
  }

  const auto failed = [this](const QString& detail) {
    toolkit::MessageBoxRequest shown{kErrorTitle, QStringLiteral("ﾌｧｲﾙの保存に失敗しました."),
                                     MessageIcon::Error};
    shown.detail = detail;
    desktop_.messageBox(this, shown);
    return false;
  };
  std::u16string target = document_.file();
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
      // A board file is not written over by Save As either.
      if (toolkit::library_format::isBoardFile(toolkit::pathFromText(target))) {
        refuseBoardFile(desktop_, this);
        saveAs = true;
        continue;
      }
    }
    // Writing over the file the document came from may lose parts never read, or what another
    // program wrote since: that needs an explicit choice.
    const libcore::OverwriteRisk risk = libcore::overwriteRisk(document_, target);
    const MessageAnswer answer = confirmOverwrite(desktop_, this, risk);
    if (answer == MessageAnswer::Cancel) return false;
    if (answer != kOverwrite) {
      saveAs = true;
      continue;
    }
    // Under the lock the file must still be what the document knew of it, or what the user just
    // agreed to write over; another program writing it in the meantime brings the question back.
    std::optional<libcore::FileSnapshot> expected;
    if (risk.sameFile) {
      expected = risk.changedOnDisk ? libcore::FileSnapshot::of(toolkit::pathFromText(target))
                                    : document_.source().snapshot;
    }
    const libcore::WriteReport written =
        libcore::saveDocument(document_, target, expected ? &*expected : nullptr);
    if (written == libcore::WriteOutcome::ChangedOnDisk) continue;
    if (written != libcore::WriteOutcome::Written) {
      return failed(saveFailureDetail(written, document_.count()));
    }
    emit libraryFileUsed(qtext(target));
    return true;
  }
}

void MainWindow::mnuFile_Property_Click() {
  message(QStringLiteral("ﾌﾟﾛﾊﾟﾃｨ"), QStringLiteral("部品数：%1").arg(document_.count()),
          MessageIcon::Information);
}

void MainWindow::mnuFile_Main_AboutToShow() {
  // Whatever the document holds, an empty library included, can be saved under a name.
  mnuFile_Save->setEnabled(document_.isModified());
  mnuFile_SaveAs->setEnabled(true);
}

}  // namespace partshelf
