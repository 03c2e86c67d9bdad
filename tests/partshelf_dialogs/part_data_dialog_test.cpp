#include "partshelf/part_data_dialog.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>

#include "dialog_test_support.h"

namespace partshelf {
namespace {

using partshelf_test::kDot;
using partshelf_test::kLine;
using partshelf_test::Library;

TEST(PartDataDialog, ShowsTheNameInTheCaptionAndTheDataWithPlainLineBreaks) {
  Library library{{{u"R1", kDot}, {u"抵抗 R2", kDot}}};
  library.parts.replaceData(1, u"LAND:X=0,Y=0,A=1,B=1\r\nLINE");
  PartDataDialog form(library.parts, 1);
  partshelf_test::showActive(form);

  EXPECT_EQ(form.objectName(), "PartDataDialog");
  EXPECT_EQ(form.windowTitle(), "ﾊﾟｰﾂﾃﾞｰﾀ編集 - 抵抗 R2");
  EXPECT_EQ(form.dataEdit->toPlainText(), "LAND:X=0,Y=0,A=1,B=1\nLINE");
  EXPECT_EQ(form.confirmButton->text(), "確定(&D)");
  EXPECT_EQ(form.cancelButton->text(), "中止(&A)");
  EXPECT_EQ(partshelf_test::tabWalk(form, 4),
            (std::vector<QString>{"Text1", "Command1", "Command2", "Text1"}));
}

TEST(PartDataDialog, ConfirmingUnchangedDataStoresItCharacterForCharacter) {
  const std::u16string cases[] = {
      u"",
      std::u16string(kDot),
      u"LAND:X=0,Y=0,A=1,B=1",  // no final line break
      u"\tLINE  \r\n\r\n",      // tab, spaces at the end, an empty last line
      u"A\u00A0B\u3000C",       // non-breaking and ideographic spaces
  };
  for (const std::u16string& data : cases) {
    Library library{{{u"R1", kDot}}};
    library.parts.replaceData(0, data);
    PartDataDialog form(library.parts, 0);
    form.confirmButton->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(library.parts.dataOf(0), data);
  }
}

TEST(PartDataDialog, ConfirmReplacesTheDataOnly) {
  Library library{{{u"R1", kDot}, {u"C1", kLine}}};
  libcore::PartCollection& parts = library.parts;
  PartDataDialog form(parts, 0);
  partshelf_test::showActive(form);

  // Enter in the text starts a new line; Shift+Enter breaks the line too.
  form.dataEdit->moveCursor(QTextCursor::End);
  QTest::keyClicks(form.dataEdit, QStringLiteral("LAND:X=5,Y=5,A=1,B=1"));
  QTest::keyClick(form.dataEdit, Qt::Key_Return);
  QTest::keyClicks(form.dataEdit, QStringLiteral("X"));
  QTest::keyClick(form.dataEdit, Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClicks(form.dataEdit, QStringLiteral("Y"));
  EXPECT_TRUE(form.isVisible());
  form.confirmButton->click();

  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(parts.dataOf(0), u"LAND:X=0,Y=0,A=1,B=1\r\nLAND:X=5,Y=5,A=1,B=1\r\nX\r\nY");
  EXPECT_EQ(parts.entry(0).name, u"R1");
  EXPECT_EQ(parts.dataOf(1), kLine);
  EXPECT_FALSE(parts.isModified());
}

TEST(PartDataDialog, CancelAndEscapeChangeNothing) {
  const std::function<void(PartDataDialog&)> closes[] = {
      [](PartDataDialog& form) { form.cancelButton->click(); },
      [](PartDataDialog& form) { QTest::keyClick(form.dataEdit, Qt::Key_Escape); },
  };
  for (const auto& close : closes) {
    Library library{{{u"R1", kDot}}};
    PartDataDialog form(library.parts, 0);
    partshelf_test::showActive(form);
    QTest::keyClicks(form.dataEdit, QStringLiteral("LINE"));
    close(form);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.result(), QDialog::Rejected);
    EXPECT_EQ(library.parts.dataOf(0), kDot);
  }
}

}  // namespace
}  // namespace partshelf
