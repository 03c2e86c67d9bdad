#pragma once
// The about box: the program's name, version, web site and copyright, and a way to report a bug.
#include <QDialog>
#include <string_view>

#include "toolkit/desktop.h"

class QLabel;
class QPushButton;

namespace partshelf {

class Form5 : public QDialog {
 public:
  static constexpr std::u16string_view kSiteAddress = u"http://partshelf.example.org/";
  static constexpr std::u16string_view kBugReportAddress =
      u"http://partshelf.example.org/support/bugreport.cgi?app=partshelf&ver=2.00";

  explicit Form5(toolkit::Desktop& desktop, QWidget* parent = nullptr);

  QLabel* Image1 = nullptr;  // the program's icon, as the parent window or the application has it
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label4 = nullptr;  // the site address; a click opens it
  QLabel* Label3 = nullptr;
  QPushButton* Command1 = nullptr;  // 閉じる: default and cancel button
  QPushButton* Command2 = nullptr;  // ﾊﾞｸﾞ報告

 protected:
  // Turns a click on Label4 into Label4_Click.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Command2_Click();
  void Label4_Click();

  toolkit::Desktop& desktop_;
};

}  // namespace partshelf
