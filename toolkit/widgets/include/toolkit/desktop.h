#pragma once
// The one seam between the programs and the user's desktop: every message box, file dialog,
// modal form, program start and shell open goes through a Desktop. The programs get the real
// one (QtDesktop); tests get a ScriptedDesktop that states the dialogs it expects with their
// answers and fails on any other.
#include <QString>
#include <optional>
#include <vector>

class QDialog;
class QWidget;

namespace toolkit {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Warning, Error, Question };
// The button pressed, numbered as the programs have always numbered them. Buttons of a program's
// own answer with customAnswer(n).
enum class MessageAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// The answer of a program's own button number n (0, 1, ...), apart from every standard answer.
constexpr MessageAnswer customAnswer(int n) {
  return static_cast<MessageAnswer>(100 + n);
}

// A button with a caption of the program's own. Pressing it answers `answer`; a button answering
// MessageAnswer::Cancel is also pressed by Escape, and closing the box answers Cancel.
struct MessageButton {
  QString caption;
  MessageAnswer answer = MessageAnswer::Ok;

  bool operator==(const MessageButton&) const = default;
};

struct MessageBoxRequest {
  QString title;
  QString text;
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  // The cause behind a general message (which part and line, the system's reason for a failed
  // write), shown below the text; empty for none.
  QString detail{};
  // Buttons of the program's own, in this order, shown instead of `buttons` when not empty.
  std::vector<MessageButton> customButtons{};
  // The button Enter presses, named by its answer; none: the first button.
  std::optional<MessageAnswer> defaultAnswer{};

  bool operator==(const MessageBoxRequest&) const = default;
};

struct FileDialogRequest {
  enum class Mode { Open, Save };
  Mode mode = Mode::Open;
  QString title;
  QString filter;      // "description|pattern" pairs joined by "|"; the first is selected
  QString defaultExt;  // added to a typed name without extension, with or without its dot
  QString initialDir;  // empty: the dialog's own choice
  QString fileName;    // offered as the initial name
  bool fileMustExist = false;
  bool folderMustExist = false;
  bool confirmOverwrite = false;
};

struct FileDialogResult {
  enum class Outcome { Chosen, Cancelled, Failed };
  Outcome outcome = Outcome::Cancelled;
  QString filePath;  // full path when Chosen
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  virtual MessageAnswer messageBox(QWidget* owner, const MessageBoxRequest& request) = 0;
  virtual FileDialogResult fileDialog(QWidget* owner, const FileDialogRequest& request) = 0;
  // Shows a form modally and returns when it is closed, with its QDialog result code.
  virtual int showModal(QDialog& form) = 0;
  // Starts a program from a command line in the programs' own form: "notepad.exe <file>" opens
  // the file in the desktop's text editor, anything else names a program to start. Never blocks;
  // false when nothing could be started.
  virtual bool startProgram(const QString& commandLine) = 0;
  // Hands a file or web address to the desktop's handler for it. Never blocks.
  virtual bool openExternal(const QString& fileOrAddress) = 0;
};

}  // namespace toolkit
