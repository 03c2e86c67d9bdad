#pragma once
// A desktop for the benchmarks that drive the programs' windows: it answers every message box
// with its first button (OK, Yes), works each form through the function given for its object
// name, and chooses the file it was told to in every file dialog.
#include <QString>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "measure.h"
#include "toolkit/desktop.h"

namespace bench {

class AnsweringDesktop final : public toolkit::Desktop {
 public:
  // `act` works the form (fills it, presses its buttons) while it would be shown.
  void onForm(const QString& objectName, std::function<void(QDialog&)> act);
  void chooseFile(const QString& path) { chosenFile_ = path; }

  toolkit::MessageAnswer messageBox(QWidget* owner,
                                    const toolkit::MessageBoxRequest& request) override;
  toolkit::FileDialogResult fileDialog(QWidget* owner,
                                       const toolkit::FileDialogRequest& request) override;
  // A form without a function is a failure of the benchmark.
  int showModal(QDialog& form) override;
  bool startProgram(const QString&) override { return false; }
  bool openExternal(const QString&) override { return false; }

 private:
  std::map<QString, std::function<void(QDialog&)>> forms_;
  QString chosenFile_;
};

// The control of a form with this object name, as the form's tests find it.
template <typename Widget>
Widget& control(QWidget& form, const char* objectName) {
  auto* found = form.findChild<Widget*>(QString::fromLatin1(objectName));
  require(found != nullptr,
          std::string("no ") + objectName + " in the form " + form.objectName().toStdString());
  return *found;
}

}  // namespace bench
