// The real desktop's message boxes: as wide as their longest lines where the screen has room, so
// that no word, part name or path is broken across lines. Also run on a screen of scale 2.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "toolkit/qt_desktop.h"

namespace {

// Words repeated to a line of about `width` pixels in the message box's font.
QString lineOf(const QString& word, int width) {
  const QFontMetrics metrics(QApplication::font("QMessageBox"));
  QString line = word;
  while (metrics.horizontalAdvance(line + word) < width)
    line += word;
  return line;
}

TEST(MessageBoxes, EveryLineOfTextAndDetailStaysWholeWhereTheScreenHasRoom) {
  const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
  // Wider than the half of the screen a message box wraps its text at, with room to spare.
  const int wide = screen * 6 / 10;
  const QString question = QStringLiteral("\"%1\"を削除しますか？");
  const int around =
      QFontMetrics(QApplication::font("QMessageBox")).horizontalAdvance(question.arg(QString()));
  const QString name = lineOf(QStringLiteral("コネクタ 2.54mm "), wide - around);
  const QString text = question.arg(name) + QStringLiteral("\n短い行");
  const QString detail = QStringLiteral("ﾌｧｲﾙに書き込めません.\n(") +
                         lineOf(QStringLiteral("/部品ライブラリ"), wide) + QStringLiteral(")");
  bool checked = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_LE(box->width(), screen);
    for (const char* labelName : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
      const auto* label = box->findChild<QLabel*>(QLatin1String(labelName));
      ASSERT_NE(label, nullptr) << labelName;
      int longest = 0;
      for (const QString& line : label->text().split(QLatin1Char('\n')))
        longest = std::max(longest, label->fontMetrics().horizontalAdvance(line));
      EXPECT_GE(label->contentsRect().width(), longest) << labelName;
    }
    checked = true;
    box->button(QMessageBox::Ok)->click();
  });
  toolkit::QtDesktop desktop;
  desktop.messageBox(nullptr, {QStringLiteral("警告"), text, toolkit::MessageIcon::Warning,
                               toolkit::MessageButtons::Ok, detail});
  EXPECT_TRUE(checked);
}

}  // namespace
