#pragma once
// The rename dialog: a new name for one part. Two fixed names switch the main window's debug
// menu instead of renaming.
#include <QDialog>
#include <functional>
#include <string_view>

#include "libcore/part_collection.h"
#include "toolkit/desktop.h"

class QLineEdit;
class QPushButton;

namespace partshelf {

class RenameDialog : public QDialog {
 public:
  // Typed as the new name, these show (start) or hide (end) the debug menu.
  static constexpr std::u16string_view kDebugStartCode = u"yaiwfkqsv";
  static constexpr std::u16string_view kDebugEndCode = u"ezjiaygebk";

  // Renames the entry at pos. setDebugMode(true/false) shows or hides the debug menu.
  RenameDialog(toolkit::Desktop& desktop, libcore::PartCollection& parts, int pos,
               std::function<void(bool)> setDebugMode, QWidget* parent = nullptr);

  QLineEdit* nameEdit = nullptr;
  QPushButton* confirmButton = nullptr;  // 確定: the default button
  QPushButton* cancelButton = nullptr;   // 中止: Esc does the same

 private:
  // Accepts after a rename; rejects when the name is left empty; stays open after a debug code,
  // a name check the user stopped, or a name another part bears.
  void onConfirm();
  bool nameTakenByAnother(std::u16string_view name) const;
  void switchDebugMode(bool on, const QString& message);

  toolkit::Desktop& desktop_;
  libcore::PartCollection& parts_;
  int pos_;
  std::function<void(bool)> setDebugMode_;
};

}  // namespace partshelf
