#pragma once
// The real desktop: Qt message boxes and file dialogs, QDialog::exec for modal forms, and the
// desktop's handlers for programs, files and addresses.
#include "toolkit/desktop.h"

namespace toolkit {

class QtDesktop final : public Desktop {
 public:
  MessageAnswer messageBox(QWidget* owner, const MessageBoxRequest& request) override;
  FileDialogResult fileDialog(QWidget* owner, const FileDialogRequest& request) override;
  int showModal(QDialog& form) override;
  bool startProgram(const QString& commandLine) override;
  bool openExternal(const QString& fileOrAddress) override;
};

}  // namespace toolkit
