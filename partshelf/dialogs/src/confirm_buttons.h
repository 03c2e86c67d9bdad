#pragma once
// The "確定(&D)" and "中止(&A)" buttons of the part dialogs, right-aligned in one row.
class QDialog;
class QHBoxLayout;
class QPushButton;

namespace partshelf {

struct ConfirmButtons {
  QPushButton* confirm;  // 確定
  QPushButton* cancel;   // 中止, which rejects the dialog
  QHBoxLayout* row;
};

enum class DefaultButton { Confirm, None };

// With DefaultButton::None neither button becomes the default, so Enter in a text box never
// presses one (a dialog would otherwise make its first button the default).
ConfirmButtons makeConfirmButtons(QDialog* dialog, DefaultButton defaultButton);

}  // namespace partshelf
