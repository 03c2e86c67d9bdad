/*
 * Replays a script of expected desktop calls for tests. The expect methods append steps to a
 * queue. Each Desktop override takes the front step through next(), which fails the test when the
 * queue is empty or the front step is of another kind, then compares the call with the step and
 * returns the scripted answer. On a mismatch the program gets Cancel, Rejected, false or a
 * cancelled dialog instead. verify(), also run by the destructor, reports the steps never reached
 * and drops them.
 */
#include "toolkit/scripted_desktop.h"

#include <gtest/gtest.h>

#include <QDialog>

namespace toolkit {
namespace {

std::string text(const QString& s) {
  return s.toStdString();
}

std::string describeMessage(const MessageBoxRequest& r) {
  std::string buttons;
  for (const MessageButton& b : r.customButtons) {
    // Custom buttons are listed as quoted caption and answer number. Without custom buttons, the
    // number of the standard button set is shown instead.
    buttons += (buttons.empty() ? "" : ", ") + ("\"" + text(b.caption) + "\" ") +
               std::to_string(static_cast<int>(b.answer));
  }
  if (buttons.empty()) buttons = std::to_string(static_cast<int>(r.buttons));
  if (r.defaultAnswer) buttons += "; default " + std::to_string(static_cast<int>(*r.defaultAnswer));
  return "message box \"" + text(r.title) + "\": \"" + text(r.text) + "\" (icon " +
         std::to_string(static_cast<int>(r.icon)) + ", buttons " + buttons + ")" +
         (r.detail.isEmpty() ? "" : " detail \"" + text(r.detail) + "\"");
}

}  // namespace

// Running verify here fails the test for unmet steps even when the test never calls verify.
// Because verify empties the queue, an earlier explicit call leaves nothing to report twice.
ScriptedDesktop::~ScriptedDesktop() {
  verify();
}

ScriptedDesktop& ScriptedDesktop::expectMessage(MessageBoxRequest request, MessageAnswer answer) {
  Step& step = push(Kind::Message);
  step.message = std::move(request);
  step.answer = answer;
  return *this;
}

ScriptedDesktop& ScriptedDesktop::expectFileDialog(
    QString title, FileDialogResult result, std::function<void(const FileDialogRequest&)> check) {
  Step& step = push(Kind::FileDialog);
  step.name = std::move(title);
  step.fileResult = std::move(result);
  step.checkFile = std::move(check);
  return *this;
}

ScriptedDesktop& ScriptedDesktop::expectFileChosen(QString title, QString filePath) {
  return expectFileDialog(std::move(title),
                          {FileDialogResult::Outcome::Chosen, std::move(filePath)});
}

ScriptedDesktop& ScriptedDesktop::expectFileCancelled(QString title) {
  return expectFileDialog(std::move(title), {FileDialogResult::Outcome::Cancelled, {}});
}

ScriptedDesktop& ScriptedDesktop::expectModal(QString objectName,
                                              std::function<void(QDialog&)> act) {
  Step& step = push(Kind::Modal);
  step.name = std::move(objectName);
  step.act = std::move(act);
  return *this;
}

ScriptedDesktop& ScriptedDesktop::expectStartProgram(QString commandLine, bool started) {
  Step& step = push(Kind::StartProgram);
  step.name = std::move(commandLine);
  step.succeeds = started;
  return *this;
}

ScriptedDesktop& ScriptedDesktop::expectOpenExternal(QString target, bool opened) {
  Step& step = push(Kind::OpenExternal);
  step.name = std::move(target);
  step.succeeds = opened;
  return *this;
}

ScriptedDesktop::Step& ScriptedDesktop::push(Kind kind) {
  // A deque keeps references to its other elements valid on emplace_back. The returned reference
  // is filled in by the caller straight away.
  steps_.emplace_back();
  steps_.back().kind = kind;
  return steps_.back();
}

bool ScriptedDesktop::verify() {
  for (const Step& step : steps_)
    ADD_FAILURE() << "expected but not shown: " << describe(step);
  const bool done = steps_.empty();
  // Reported steps are dropped so a later verify, such as the destructor's, does not fail for them
  // again.
  steps_.clear();
  return done;
}

const ScriptedDesktop::Step* ScriptedDesktop::next(Kind kind, const std::string& call) {
  if (steps_.empty()) {
    ADD_FAILURE() << "unexpected " << call;
    return nullptr;
  }
  if (steps_.front().kind != kind) {
    ADD_FAILURE() << "unexpected " << call << "; expected " << describe(steps_.front());
    return nullptr;
  }
  // The step is moved into current_ so the returned pointer outlives pop_front. It stays valid
  // until the next call of next.
  current_ = std::move(steps_.front());
  steps_.pop_front();
  return &current_;
}

std::string ScriptedDesktop::describe(const Step& step) {
  switch (step.kind) {
    case Kind::Message:
      return describeMessage(step.message);
    case Kind::FileDialog:
      return "file dialog \"" + text(step.name) + "\"";
    case Kind::Modal:
      return "form " + text(step.name);
    case Kind::StartProgram:
      return "program start \"" + text(step.name) + "\"";
    case Kind::OpenExternal:
      return "shell open \"" + text(step.name) + "\"";
  }
  return {};
}

MessageAnswer ScriptedDesktop::messageBox(QWidget*, const MessageBoxRequest& request) {
  const Step* step = next(Kind::Message, describeMessage(request));
  if (!step) return MessageAnswer::Cancel;
  // The defaulted operator== compares every field, including detail, custom buttons and default
  // answer, so any difference fails.
  EXPECT_EQ(step->message, request)
      << "expected " << describeMessage(step->message) << "\n got " << describeMessage(request);
  return step->answer;
}

FileDialogResult ScriptedDesktop::fileDialog(QWidget*, const FileDialogRequest& request) {
  const Step* step = next(Kind::FileDialog, "file dialog \"" + text(request.title) + "\"");
  if (!step) return {FileDialogResult::Outcome::Cancelled, {}};
  // Only the kind was checked by next, so the title is compared here. checkFile can then examine
  // mode, filter and the other fields.
  EXPECT_EQ(text(step->name), text(request.title));
  if (step->checkFile) step->checkFile(request);
  return step->fileResult;
}

int ScriptedDesktop::showModal(QDialog& form) {
  const Step* step = next(Kind::Modal, "form " + text(form.objectName()));
  if (!step) return QDialog::Rejected;
  EXPECT_EQ(text(step->name), text(form.objectName()));
  // act is copied because working the form may open another dialog through this desktop. That
  // would overwrite current_ and destroy the function while it runs.
  const auto act = step->act;
  if (act) act(form);
  // The answer is whatever result act left on the form, for example after pressing its OK button.
  return form.result();
}

bool ScriptedDesktop::startProgram(const QString& commandLine) {
  const Step* step = next(Kind::StartProgram, "program start \"" + text(commandLine) + "\"");
  if (!step) return false;
  EXPECT_EQ(text(step->name), text(commandLine));
  return step->succeeds;
}

bool ScriptedDesktop::openExternal(const QString& fileOrAddress) {
  const Step* step = next(Kind::OpenExternal, "shell open \"" + text(fileOrAddress) + "\"");
  if (!step) return false;
  EXPECT_EQ(text(step->name), text(fileOrAddress));
  return step->succeeds;
}

}  // namespace toolkit
