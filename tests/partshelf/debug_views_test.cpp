// The TEST menu: the entries with their icon keys, the image store's keys, the drawing buffer.
#include "main_window_fixture.h"
#include "picture_box.h"
#include "preview_qimage.h"

namespace partshelf_test {
namespace {

void expectDebugText(toolkit::ScriptedDesktop& desktop, const QString& text) {
  desktop.expectMessage({kAppTitle, text, MessageIcon::Information, MessageButtons::Ok},
                        MessageAnswer::Ok);
}

TEST_F(MainWindowTest, DebugMenuIsHiddenUntilDebugModeStarts) {
  EXPECT_FALSE(form->mnuTEST->menuAction()->isVisible());
  form->setDebugMode(true);
  EXPECT_TRUE(form->mnuTEST->menuAction()->isVisible());
  form->setDebugMode(false);
  EXPECT_FALSE(form->mnuTEST->menuAction()->isVisible());
}

TEST_F(MainWindowTest, ViewCurrentListShowsEachEntryWithTheIconItPointsTo) {
  expectDebugText(desktop, QString());
  form->mnuTEST_dbg1->trigger();

  parts.addOnePart(u"A", kLandData);
  parts.addOnePart(u"B", kLineData);
  parts.setModified(false);
  expectDebugText(desktop, QStringLiteral("A[img_A\r\nB[img_B\r\n"));
  form->mnuTEST_dbg1->trigger();

  // A renamed part points to its old picture until the next rebuild.
  parts.rename(0, u"C");
  expectDebugText(desktop, QStringLiteral("C[img_A\r\nB[img_B\r\n"));
  form->mnuTEST_dbg1->trigger();
  EXPECT_FALSE(parts.isModified());
}

TEST_F(MainWindowTest, ViewCurrentList2ShowsTheImageStoreWithThePlaceholderFirst) {
  expectDebugText(desktop, QStringLiteral("1[_dummy\r\n"));
  form->mnuTEST_dbg2->trigger();

  parts.addOnePart(u"A", kLandData);
  parts.addOnePart(u"B", kLineData);
  expectDebugText(desktop, QStringLiteral("1[_dummy\r\n2[img_A\r\n3[img_B\r\n"));
  form->mnuTEST_dbg2->trigger();
}

TEST_F(MainWindowTest, TogglePictureBufferShowsTheDrawingBufferAboveTheList) {
  form->show();
  EXPECT_TRUE(form->drawingBox->isHidden());
  form->mnuTEST_dbg3->trigger();
  EXPECT_TRUE(form->drawingBox->isVisible());
  EXPECT_EQ(form->drawingBox->geometry(), QRect(8, 8, 64, 64));
  EXPECT_EQ(form->drawingBox->parentWidget(), form->centralWidget());

  // It shows the last part drawn, over the list.
  parts.addOnePart(u"A", kLandData);
  const QImage drawn = partshelf::toQImage(parts.drawingBuffer().snapshot());
  EXPECT_EQ(drawn.pixelColor(3, 0), QColor(255, 0, 0));
  EXPECT_EQ(form->drawingBox->grab().toImage().convertToFormat(QImage::Format_RGB32),
            drawn.convertToFormat(QImage::Format_RGB32));
  EXPECT_EQ(form->centralWidget()->childAt(8, 8), form->drawingBox);

  form->mnuTEST_dbg3->trigger();
  EXPECT_TRUE(form->drawingBox->isHidden());
}

}  // namespace
}  // namespace partshelf_test
