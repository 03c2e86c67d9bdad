// The TEST menu: the parts with the keys of their previews, the preview cache's keys, the drawing
// buffer.
#include "main_window_fixture.h"
#include "picture_box.h"
#include "preview_qimage.h"

namespace partshelf_test {
namespace {

// Expects the next message box to be the application's information box with exactly this text, and
// answers it with OK. Each trigger below consumes one such expectation.
void expectDebugText(toolkit::ScriptedDesktop& desktop, const QString& text) {
  desktop.expectMessage({kAppTitle, text, MessageIcon::Information, MessageButtons::Ok},
                        MessageAnswer::Ok);
}

TEST_F(MainWindowTest, DebugMenuIsHiddenUntilDebugModeStarts) {
  EXPECT_FALSE(form->mnuTEST->menuAction()->isVisible());
  // Debug mode shows the menu, and leaving it hides the menu again.
  form->setDebugMode(true);
  EXPECT_TRUE(form->mnuTEST->menuAction()->isVisible());
  form->setDebugMode(false);
  EXPECT_FALSE(form->mnuTEST->menuAction()->isVisible());
}

TEST_F(MainWindowTest, ViewCurrentListShowsEachPartWithTheKeyOfItsPreview) {
  // With no parts the list text is empty, and the box still appears.
  expectDebugText(desktop, QString());
  form->mnuTEST_dbg1->trigger();

  apply(libcore::AddPart{u"A", kLandData});
  apply(libcore::AddPart{u"B", kLineData});
  // Each line is a part's name, a bracket and its preview's key, ended by CR LF. Keys follow the
  // order in which the parts were added.
  expectDebugText(desktop, QStringLiteral("A[key_0\r\nB[key_1\r\n"));
  form->mnuTEST_dbg1->trigger();

  // A preview belongs to its part, whatever it is called.
  apply(libcore::RenamePart{0, u"C"});
  expectDebugText(desktop, QStringLiteral("C[key_0\r\nB[key_1\r\n"));
  form->mnuTEST_dbg1->trigger();
}

TEST_F(MainWindowTest, ViewCurrentList2ShowsThePreviewCache) {
  expectDebugText(desktop, QString());
  form->mnuTEST_dbg2->trigger();

  apply(libcore::AddPart{u"A", kLandData});
  apply(libcore::AddPart{u"B", kLineData});
  // The cache lists its pictures numbered from 1, each with its owner's key.
  expectDebugText(desktop, QStringLiteral("1[key_0\r\n2[key_1\r\n"));
  form->mnuTEST_dbg2->trigger();
  EXPECT_TRUE(desktop.verify());
}

TEST_F(MainWindowTest, TogglePictureBufferShowsTheDrawingBufferAboveTheList) {
  form->show();
  EXPECT_TRUE(form->drawingBox->isHidden());
  form->mnuTEST_dbg3->trigger();
  EXPECT_TRUE(form->drawingBox->isVisible());
  // The buffer box sits at (8, 8) in the central widget, 64 pixels square.
  EXPECT_EQ(form->drawingBox->geometry(), QRect(8, 8, 64, 64));
  EXPECT_EQ(form->drawingBox->parentWidget(), form->centralWidget());

  // It shows the last part drawn, over the list.
  apply(libcore::AddPart{u"A", kLandData});
  const QImage drawn = partshelf::toQImage(form->previews().drawingBuffer().snapshot());
  // The picture drawn from kLandData has a red pixel at (3, 0), so the buffer holds this part's
  // picture rather than a blank one.
  EXPECT_EQ(drawn.pixelColor(3, 0), QColor(255, 0, 0));
  // Both sides are converted to RGB32, so the comparison ignores differences of image format
  // between the grab and the buffer.
  EXPECT_EQ(form->drawingBox->grab().toImage().convertToFormat(QImage::Format_RGB32),
            drawn.convertToFormat(QImage::Format_RGB32));
  // Finding the box at its own corner through childAt shows that it is drawn above the list.
  EXPECT_EQ(form->centralWidget()->childAt(8, 8), form->drawingBox);

  form->mnuTEST_dbg3->trigger();
  EXPECT_TRUE(form->drawingBox->isHidden());
}

}  // namespace
}  // namespace partshelf_test
