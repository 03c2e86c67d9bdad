#pragma once
// The rename dialog: a new name for one part. It changes nothing itself: accepted, it holds the
// name, which the document has admitted for that part; the caller renames it. Two fixed names
// switch the main window's debug menu instead of renaming.
#include <QDialog>
#include <functional>
#include <string_view>

#include "libcore/document.h"
#include "toolkit/desktop.h"

class QLineEdit;
class QPushButton;

namespace partshelf {

class RenameDialog : public QDialog {
 public:
  // Typed as the new name, these show (start) or hide (end) the debug menu.
  static constexpr std::u16string_view kDebugStartCode = u"yaiwfkqsv";
  static constexpr std::u16string_view kDebugEndCode = u"ezjiaygebk";

  // A new name for the entry at pos. setDebugMode(true/false) shows or hides the debug menu.
  RenameDialog(toolkit::Desktop& desktop, const libcore::Document& document, int pos,
               std::function<void(bool)> setDebugMode, QWidget* parent = nullptr);

  // The rename, once accepted.
  const libcore::RenamePart& change() const { return change_; }

  QLineEdit* nameEdit = nullptr;
  QPushButton* confirmButton = nullptr;  // 確定: the default button
  QPushButton* cancelButton = nullptr;   // 中止: Esc does the same

 private:
  // Accepts with a name the document admits; rejects when the name is left empty; stays open
  // after a debug code, a name check the user stopped, or a name the document refuses.
  void onConfirm();
  void switchDebugMode(bool on, const QString& message);

  toolkit::Desktop& desktop_;
  const libcore::Document& document_;
  libcore::RenamePart change_;
  std::function<void(bool)> setDebugMode_;
};

}  // namespace partshelf
