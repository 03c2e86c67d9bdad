#pragma once
// A Desktop for tests. A test states, in order, the dialogs it expects with their answers; each
// call of the program must match the next expectation exactly, and every mismatch, unexpected
// call or expectation left over at the end is a test failure.
#include <deque>
#include <functional>
#include <string>

#include "toolkit/desktop.h"

namespace toolkit {

class ScriptedDesktop final : public Desktop {
 public:
  ScriptedDesktop() = default;
  ScriptedDesktop(const ScriptedDesktop&) = delete;
  ScriptedDesktop& operator=(const ScriptedDesktop&) = delete;
  // Fails the test if expectations are left.
  ~ScriptedDesktop() override;

  ScriptedDesktop& expectMessage(MessageBoxRequest request, MessageAnswer answer);
  // The dialog is matched by its title; `check` may look at the rest of the request.
  ScriptedDesktop& expectFileDialog(QString title, FileDialogResult result,
                                    std::function<void(const FileDialogRequest&)> check = {});
  ScriptedDesktop& expectFileChosen(QString title, QString filePath);
  ScriptedDesktop& expectFileCancelled(QString title);
  // The form is matched by its objectName; `act` works the form (fill it, press its buttons)
  // while it would be shown. The result is the form's result() after `act`.
  ScriptedDesktop& expectModal(QString objectName, std::function<void(QDialog&)> act);
  ScriptedDesktop& expectStartProgram(QString commandLine, bool started = true);
  ScriptedDesktop& expectOpenExternal(QString target, bool opened = true);

  // True when every expectation was met; reports those left over as failures.
  bool verify();

  MessageAnswer messageBox(QWidget* owner, const MessageBoxRequest& request) override;
  FileDialogResult fileDialog(QWidget* owner, const FileDialogRequest& request) override;
  int showModal(QDialog& form) override;
  bool startProgram(const QString& commandLine) override;
  bool openExternal(const QString& fileOrAddress) override;

 private:
  enum class Kind { Message, FileDialog, Modal, StartProgram, OpenExternal };
  struct Step {
    Kind kind = Kind::Message;
    MessageBoxRequest message;
    MessageAnswer answer = MessageAnswer::Ok;
    QString name;  // file dialog title, form name, command line or target
    FileDialogResult fileResult;
    std::function<void(const FileDialogRequest&)> checkFile;
    std::function<void(QDialog&)> act;
    bool succeeds = true;
  };

  Step& push(Kind kind);
  // The next step if it is of `kind`; reports the mismatch otherwise.
  const Step* next(Kind kind, const std::string& call);
  static std::string describe(const Step& step);

  std::deque<Step> steps_;
  Step current_;
};

}  // namespace toolkit
