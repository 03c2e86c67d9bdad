#pragma once
// The real desktop: Qt message boxes and file dialogs, QDialog::exec for modal forms, and the
// desktop's handlers for programs, files and addresses.
#include "toolkit/desktop.h"

namespace toolkit {

class AppSettings;

class QtDesktop final : public Desktop {
 public:
  QtDesktop() = default;
  // A desktop whose file dialogs start in the folder of the last file chosen, also in an earlier
  // run, until the program offers a file of its own.
  explicit QtDesktop(AppSettings& settings) : settings_(&settings) {}

  MessageAnswer messageBox(QWidget* owner, const MessageBoxRequest& request) override;
  FileDialogResult fileDialog(QWidget* owner, const FileDialogRequest& request) override;
  int showModal(QDialog& form) override;
  bool startProgram(const QString& commandLine) override;
  bool openExternal(const QString& fileOrAddress) override;

 private:
  AppSettings* settings_ = nullptr;
};

}  // namespace toolkit
