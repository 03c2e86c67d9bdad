/*
 * Checks the about box: its title, labels and fonts, the parent window's icon shown at 32×32, and
 * the Tab cycle between its two buttons. It also checks that Enter or Escape closes it, and that
 * the bug-report button and the site label open their address through the desktop while the box
 * stays open. Each test builds its own ScriptedDesktop and sets the expected openExternal call
 * before the click that makes it.
 */
#include "partshelf/about_dialog.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include "dialog_test_support.h"
#include "toolkit/scripted_desktop.h"

namespace partshelf {
namespace {

const QString kSite = QStringLiteral("http://partshelf.example.org/");
const QString kBugReport =
    QStringLiteral("http://partshelf.example.org/support/bugreport.cgi?app=partshelf&ver=2.00");

TEST(AboutDialog, ShowsNameVersionAddressAndCopyrightWithTheFocusOnClose) {
  QWidget mainWindow;
  // A solid red 64×64 icon on the parent lets the test tell, from the centre pixel of the 32×32
  // label image, that the dialog shows the parent's icon scaled.
  QPixmap red(64, 64);
  red.fill(Qt::red);
  mainWindow.setWindowIcon(QIcon(red));
  toolkit::ScriptedDesktop desktop;
  AboutDialog form(desktop, &mainWindow);
  partshelf_test::showActive(form);

  EXPECT_EQ(form.objectName(), "AboutDialog");
  EXPECT_EQ(form.windowTitle(), "ﾊﾞｰｼﾞｮﾝ情報");
  EXPECT_EQ(form.titleLabel->text(), "Orvane ﾗｲﾌﾞﾗﾘﾏﾈｰｼﾞｬ");
  EXPECT_TRUE(form.titleLabel->font().bold());
  EXPECT_EQ(form.versionLabel->text(), "ﾊﾞｰｼﾞｮﾝ 2.00");
  EXPECT_EQ(form.siteLabel->text(), kSite);
  EXPECT_TRUE(form.siteLabel->font().italic());
  EXPECT_FALSE(form.copyrightLabel->text().isEmpty());
  const QImage icon = form.iconLabel->pixmap().toImage();
  EXPECT_EQ(icon.size(), QSize(32, 32));
  EXPECT_EQ(icon.pixelColor(16, 16), QColor(Qt::red));
  EXPECT_EQ(form.closeButton->text(), "閉じる(&C)");
  EXPECT_EQ(form.bugReportButton->text(), "ﾊﾞｸﾞ報告(&B)");
  // Tab from the initially focused Command1 reaches Command2 and wraps back, so only these two
  // widgets take the focus.
  EXPECT_EQ(partshelf_test::tabWalk(form, 3),
            (std::vector<QString>{"Command1", "Command2", "Command1"}));
}

TEST(AboutDialog, EnterAndEscapeClose) {
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
    toolkit::ScriptedDesktop desktop;
    AboutDialog form(desktop);
    partshelf_test::showActive(form);
    // Sent to the focused widget as a user's key would be; either key must hide the dialog.
    QTest::keyClick(form.focusWidget(), key);
    EXPECT_FALSE(form.isVisible()) << key;
  }
}

TEST(AboutDialog, LinksOpenThroughTheDesktopAndTheBoxStaysOpen) {
  toolkit::ScriptedDesktop desktop;
  AboutDialog form(desktop);
  partshelf_test::showActive(form);

  // Set before the click, since the scripted desktop checks the call the button makes against it.
  desktop.expectOpenExternal(kBugReport, false);
  form.bugReportButton->click();
  EXPECT_TRUE(form.isVisible());

  // The label opens the text it shows.
  form.siteLabel->setText(QStringLiteral("http://example.net/"));
  desktop.expectOpenExternal(QStringLiteral("http://example.net/"));
  QTest::mouseClick(form.siteLabel, Qt::LeftButton);
  EXPECT_TRUE(form.isVisible());
}

}  // namespace
}  // namespace partshelf
