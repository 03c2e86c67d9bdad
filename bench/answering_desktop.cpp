/*
 * Answers the program's desktop requests without a person: message boxes get a fixed answer, file
 * dialogs return the path given to chooseFile, and each modal form is worked by the function
 * registered for its object name. Call onForm and chooseFile before the window raises the form or
 * dialog, or require fails the benchmark.
 */
#include "answering_desktop.h"

#include <QDialog>

namespace bench {

void AnsweringDesktop::onForm(const QString& objectName, std::function<void(QDialog&)> act) {
  forms_[objectName] = std::move(act);
}

toolkit::MessageAnswer AnsweringDesktop::messageBox(QWidget*,
                                                    const toolkit::MessageBoxRequest& request) {
  // Custom buttons take precedence: the first one's answer is returned, whatever the standard
  // buttons are.
  if (!request.customButtons.empty()) return request.customButtons.front().answer;
  switch (request.buttons) {
    case toolkit::MessageButtons::YesNo:
    case toolkit::MessageButtons::YesNoCancel:
      return toolkit::MessageAnswer::Yes;
    case toolkit::MessageButtons::Ok:
    case toolkit::MessageButtons::OkCancel:
      break;
  }
  return toolkit::MessageAnswer::Ok;
}

toolkit::FileDialogResult AnsweringDesktop::fileDialog(QWidget*,
                                                       const toolkit::FileDialogRequest&) {
  require(!chosenFile_.isEmpty(), "a file dialog the benchmark did not expect");
  return {toolkit::FileDialogResult::Outcome::Chosen, chosenFile_};
}

int AnsweringDesktop::showModal(QDialog& form) {
  const auto act = forms_.find(form.objectName());
  require(act != forms_.end(),
          "a form the benchmark did not expect: " + form.objectName().toStdString());
  act->second(form);
  return form.result();
}

}  // namespace bench
