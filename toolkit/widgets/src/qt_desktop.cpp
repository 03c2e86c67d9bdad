#include "toolkit/qt_desktop.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <algorithm>
#include <utility>
#include <vector>

#include "toolkit/app_settings.h"

namespace toolkit {
namespace {

QMessageBox::Icon qtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::Error:
      return QMessageBox::Critical;
    case MessageIcon::Question:
      return QMessageBox::Question;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

// The standard buttons of a set, in the order the box shows them, with their answers.
std::vector<std::pair<QMessageBox::StandardButton, MessageAnswer>> standardButtons(
    MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return {{QMessageBox::Ok, MessageAnswer::Ok}};
    case MessageButtons::OkCancel:
      return {{QMessageBox::Ok, MessageAnswer::Ok}, {QMessageBox::Cancel, MessageAnswer::Cancel}};
    case MessageButtons::YesNo:
      return {{QMessageBox::Yes, MessageAnswer::Yes}, {QMessageBox::No, MessageAnswer::No}};
    case MessageButtons::YesNoCancel:
      break;
  }
  return {{QMessageBox::Yes, MessageAnswer::Yes},
          {QMessageBox::No, MessageAnswer::No},
          {QMessageBox::Cancel, MessageAnswer::Cancel}};
}

// "description|pattern|..." as Qt name filters "description (pattern)".
QStringList nameFilters(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString& description = parts[i];
    const QString suffix = QStringLiteral("(%1)").arg(parts[i + 1]);
    filters << (description.endsWith(suffix)
                    ? description.left(description.size() - suffix.size()) + QStringLiteral(" ") +
                          suffix
                    : description + QStringLiteral(" ") + suffix);
  }
  return filters;
}

// The programs join their folder and a file name with a backslash; on this system the folder
// separator is "/".
QString nativePath(QString path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('\\'));
  if (slash >= 0) path[slash] = QLatin1Char('/');
  return path;
}

// A message box wraps its text at half the screen's width, or its detail wherever it likes,
// breaking words and part names, and paths wherever they run long. Each label is given the width
// of its longest line instead, as far as the box may grow on the screen (Qt lets it take the
// screen less 480 pixels, at most 1000, or a small screen whole; the icon and the margins take
// their share of that).
void roomForLongestLines(QMessageBox& box, const QWidget* owner) {
  const QScreen* screen =
      owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const int screenWidth = screen->availableGeometry().width();
  const int boxLimit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
  const auto* icon = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
  const int besides = 2 * (icon ? icon->sizeHint().width() : 0) + 48;
  for (const char* name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
    auto* label = box.findChild<QLabel*>(QLatin1String(name));
    if (!label) continue;
    int longest = 0;
    for (const QString& line : label->text().split(QLatin1Char('\n')))
      longest = std::max(longest, label->fontMetrics().horizontalAdvance(line));
    // A pixel to spare: the advance of a line may come out a fraction short of what it takes.
    label->setMinimumWidth(std::min(longest + 1, boxLimit - besides));
  }
}

}  // namespace

MessageAnswer QtDesktop::messageBox(QWidget* owner, const MessageBoxRequest& request) {
  QMessageBox box(owner);
  box.setWindowTitle(request.title);
  box.setTextFormat(Qt::PlainText);
  box.setText(QString(request.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  box.setIcon(qtIcon(request.icon));
  if (!request.detail.isEmpty()) box.setInformativeText(request.detail);

  // Every button, standard or not, is added with the answer it gives.
  std::vector<std::pair<QPushButton*, MessageAnswer>> answers;
  const auto add = [&](QPushButton* button, MessageAnswer answer) {
    answers.emplace_back(button, answer);
    if (answer == MessageAnswer::Cancel) box.setEscapeButton(button);
    if (request.defaultAnswer == answer) box.setDefaultButton(button);
  };
  if (!request.customButtons.empty()) {
    for (const MessageButton& button : request.customButtons) {
      const auto role = button.answer == MessageAnswer::Cancel ? QMessageBox::RejectRole
                                                               : QMessageBox::AcceptRole;
      add(box.addButton(button.caption, role), button.answer);
    }
  } else {
    for (const auto& [standard, answer] : standardButtons(request.buttons)) {
      add(box.addButton(standard), answer);
    }
  }
  roomForLongestLines(box, owner);
  box.exec();
  for (const auto& [button, answer] : answers) {
    if (box.clickedButton() == button) return answer;
  }
  return MessageAnswer::Cancel;
}

FileDialogResult QtDesktop::fileDialog(QWidget* owner, const FileDialogRequest& request) {
  QString startFolder = request.initialDir;
  if (settings_ && request.fileName.isEmpty() && !settings_->lastFolder().isEmpty()) {
    startFolder = settings_->lastFolder();
  }
  QFileDialog dialog(owner, request.title, startFolder);
  // Qt's own dialog looks the same everywhere and can be driven by keyboard in tests.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  const bool save = request.mode == FileDialogRequest::Mode::Save;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
  dialog.setNameFilters(nameFilters(request.filter));
  QString suffix = request.defaultExt;
  if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
  dialog.setDefaultSuffix(suffix);
  if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);

  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return {FileDialogResult::Outcome::Cancelled, {}};
  }
  const QFileInfo chosen(dialog.selectedFiles().constFirst());
  if (request.folderMustExist && !chosen.absoluteDir().exists()) {
    return {FileDialogResult::Outcome::Failed, {}};
  }
  if (settings_) settings_->setLastFolder(chosen.absolutePath());
  return {FileDialogResult::Outcome::Chosen, chosen.absoluteFilePath()};
}

int QtDesktop::showModal(QDialog& form) {
  return form.exec();
}

bool QtDesktop::startProgram(const QString& commandLine) {
  static const QString editor = QStringLiteral("notepad.exe ");
  if (commandLine.startsWith(editor, Qt::CaseInsensitive)) {
    // The text editor of this desktop is whatever opens text files.
    return QDesktopServices::openUrl(
        QUrl::fromLocalFile(nativePath(commandLine.mid(editor.size()))));
  }
  return QProcess::startDetached(nativePath(commandLine), {});
}

bool QtDesktop::openExternal(const QString& fileOrAddress) {
  const QUrl url = fileOrAddress.contains(QStringLiteral("://"))
                       ? QUrl(fileOrAddress)
                       : QUrl::fromLocalFile(nativePath(fileOrAddress));
  return QDesktopServices::openUrl(url);
}

}  // namespace toolkit
