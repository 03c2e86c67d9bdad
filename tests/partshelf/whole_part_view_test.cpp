// View > 全体表示: tiles that show each part whole instead of the fixed-scale sketch.
#include <QSettings>

#include "main_window_fixture.h"
#include "preview/part_preview.h"
#include "preview/whole_part_preview.h"

namespace partshelf_test {
namespace {

using toolkit::DrawingBuffer;
using toolkit::PreviewImage;

// A part far wider than the sketch shows at ratio 1.
const std::u16string kWideData =
    u"LINE:X1=0,Y1=0,X2=200,Y2=50,W=1,L=1\r\nLAND:X=200,Y=0,A=1,B=1\r\n";

PreviewImage sketchOf(std::u16string_view data, std::int16_t ratio) {
  DrawingBuffer buffer;
  EXPECT_EQ(preview::drawPartPreview(data, ratio, buffer), libcore::RenderError::None);
  return buffer.snapshot();
}

PreviewImage wholeOf(std::u16string_view data) {
  DrawingBuffer buffer;
  EXPECT_EQ(preview::drawWholePartPreview(data, buffer), libcore::RenderError::None);
  return buffer.snapshot();
}

class WholePartViewTest : public MainWindowTest {
 protected:
  void TearDown() override {
    QSettings(QStringLiteral("partshelf"), QStringLiteral("partshelf")).clear();
    MainWindowTest::TearDown();
  }
  static const PreviewImage& tileOf(partshelf::MainWindow& window, int row) {
    return *window.previews().previewOf(row);
  }
  const PreviewImage& tile(int row) const { return tileOf(*form, row); }
  bool ratioMenuEnabled() const { return form->mnuVisible_Zoom->menuAction()->isEnabled(); }
};

TEST_F(WholePartViewTest, TilesShowWholePartsWithoutChangingTheLibraryAndTheChoiceIsKept) {
  const QList<QAction*> items = form->mnuVisible_Main->actions();
  ASSERT_GE(items.size(), 2);
  EXPECT_EQ(items[0], form->mnuVisible_Zoom->menuAction());
  EXPECT_EQ(items[1], form->mnuVisible_WholePart);
  EXPECT_EQ(form->mnuVisible_WholePart->text(), QStringLiteral("全体表示(&W)"));
  EXPECT_FALSE(form->mnuVisible_WholePart->isChecked());
  EXPECT_TRUE(ratioMenuEnabled());

  open(writeLibrary(QStringLiteral("wide.lib"), {{u"W", kWideData}, {u"L", kLineData}}));
  select(1);
  EXPECT_EQ(tile(0), sketchOf(kWideData, 1));

  form->mnuVisible_WholePart->trigger();
  EXPECT_EQ(tile(0), wholeOf(kWideData));
  EXPECT_EQ(tile(1), wholeOf(kLineData));
  EXPECT_FALSE(parts.isModified());
  EXPECT_EQ(form->partList->selectedRow(), 1);
  // The ratio has no say over whole parts.
  EXPECT_FALSE(ratioMenuEnabled());
  // Parts added meanwhile show whole too.
  apply(libcore::AddPart{u"N", kWideData});
  EXPECT_EQ(tile(2), wholeOf(kWideData));

  // The next window starts with whole parts, also for the library it opens.
  {
    partshelf::MainWindow next(desktop);
    EXPECT_TRUE(next.mnuVisible_WholePart->isChecked());
    EXPECT_FALSE(next.mnuVisible_Zoom->menuAction()->isEnabled());
    ASSERT_EQ(next.openLibraryFile(writeLibrary(QStringLiteral("again.lib"), {{u"W", kWideData}})),
              partshelf::MainWindow::OpenOutcome::Opened);
    EXPECT_EQ(tileOf(next, 0), wholeOf(kWideData));
  }

  // Back to the sketch at the chosen ratio.
  form->mnuVisible_Zoom_Ratio[3]->trigger();
  form->mnuVisible_WholePart->trigger();
  EXPECT_TRUE(ratioMenuEnabled());
  EXPECT_EQ(tile(0), sketchOf(kWideData, 4));
  partshelf::MainWindow next(desktop);
  EXPECT_FALSE(next.mnuVisible_WholePart->isChecked());
}

}  // namespace
}  // namespace partshelf_test
