#pragma once
// The about box: the program's name, version, web site and copyright, and a way to report a bug.
#include <QDialog>
#include <string_view>

#include "toolkit/desktop.h"

class QLabel;
class QPushButton;

namespace partshelf {

class AboutDialog : public QDialog {
 public:
  static constexpr std::u16string_view kSiteAddress = u"http://partshelf.example.org/";
  static constexpr std::u16string_view kBugReportAddress =
      u"http://partshelf.example.org/support/bugreport.cgi?app=partshelf&ver=2.00";

  explicit AboutDialog(toolkit::Desktop& desktop, QWidget* parent = nullptr);

  QLabel* iconLabel =
      nullptr;  // the program's icon, as the parent window or the application has it
  QLabel* titleLabel = nullptr;
  QLabel* versionLabel = nullptr;
  QLabel* siteLabel = nullptr;  // the site address; a click opens it
  QLabel* copyrightLabel = nullptr;
  QPushButton* closeButton = nullptr;      // 閉じる: default and cancel button
  QPushButton* bugReportButton = nullptr;  // ﾊﾞｸﾞ報告

 protected:
  // Turns a click on siteLabel into openSite.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void reportBug();
  void openSite();

  toolkit::Desktop& desktop_;
};

}  // namespace partshelf
