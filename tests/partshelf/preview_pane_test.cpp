// The preview pane beside the list, and undo and redo of part changes in the main window.
#include "preview_pane.h"

#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include "main_window_fixture.h"
#include "partshelf/part_data_dialog.h"
#include "partshelf/rename_dialog.h"

namespace partshelf_test {
namespace {

// Separators come back as empty strings, which is how the menu checks below tell where a separator
// stands among the items.
QStringList captions(const QList<QAction*>& actions) {
  QStringList found;
  for (const QAction* a : actions)
    found << a->text();
  return found;
}

// Fixture for the pane tests. Its TearDown wipes the stored settings, because the pane's open or
// closed state outlives each window and would otherwise leak from one test into the next.
class PreviewPaneTest : public MainWindowTest {
 protected:
  void TearDown() override {
    // Cleared before the base TearDown runs, so a test that leaves the pane open cannot make the
    // next test's "closed at first" check fail.
    QSettings(QStringLiteral("partshelf"), QStringLiteral("partshelf")).clear();
    MainWindowTest::TearDown();
  }
  // Number of draw items the pane holds for the part it shows. It is zero when no part is selected
  // or the part draws nothing.
  std::size_t shownItems() const { return form->previewPane->items().size(); }
};

TEST_F(PreviewPaneTest, PaneIsClosedAtFirstAndItsStateIsRememberedForTheNextWindow) {
  // The test main keeps settings in a folder of its own, never the user's.
  EXPECT_FALSE(QSettings(QStringLiteral("partshelf"), QStringLiteral("partshelf"))
                   .fileName()
                   .startsWith(QDir::homePath() + QStringLiteral("/.config")));
  form->show();
  EXPECT_FALSE(form->previewDock->isVisible());
  EXPECT_FALSE(form->mnuVisible_PreviewPane->isChecked());
  // The list fills the window's client area while the pane is closed.
  EXPECT_EQ(form->partList->size(), form->centralWidget()->size());

  form->mnuVisible_PreviewPane->trigger();
  EXPECT_TRUE(form->previewDock->isVisible());
  // make_unique builds the new window before the old one is destroyed. So the open state it reads
  // must already have been stored when the menu item was triggered, not when the old window went
  // away.
  form = std::make_unique<partshelf::MainWindow>(desktop);
  form->show();
  EXPECT_TRUE(form->previewDock->isVisible());
  EXPECT_TRUE(form->mnuVisible_PreviewPane->isChecked());

  // Closing again and building one more window checks that the closed state is stored as well as
  // the open one.
  form->mnuVisible_PreviewPane->trigger();
  form = std::make_unique<partshelf::MainWindow>(desktop);
  form->show();
  EXPECT_FALSE(form->previewDock->isVisible());
}

TEST_F(PreviewPaneTest, PaneFollowsTheSelectionAndRedrawsWhenDataIsConfirmed) {
  openThreeParts();
  // Opening a library selects nothing, so the pane has no row.
  EXPECT_EQ(form->previewPane->row(), -1);
  select(0);
  EXPECT_EQ(form->previewPane->row(), 0);
  EXPECT_EQ(shownItems(), 2u);  // kLandData's two lands
  select(1);
  EXPECT_EQ(form->previewPane->row(), 1);
  ASSERT_EQ(shownItems(), 1u);
  EXPECT_EQ(form->previewPane->items()[0].Kind, preview::DrawItem::kLine);

  desktop.expectModal(QStringLiteral("PartDataDialog"), [](QDialog& dialog) {
    auto& dataDialog = static_cast<partshelf::PartDataDialog&>(dialog);
    // Three items replace the single line: two flashes and a land. The count below shows the pane
    // redrew from the confirmed data.
    dataDialog.dataEdit->setPlainText(
        QStringLiteral("FLSH:X=1,Y=1,A=2,B=2\r\nFLSH:X=9,Y=1,A=2,B=2\r\nLAND:X=5,Y=5,A=3,B=3"));
    dataDialog.confirmButton->click();
  });
  // Return in the list runs the same data-edit command as the menu item, so the dialog handler
  // above answers it.
  QTest::keyClick(form->partList, Qt::Key_Return);
  ASSERT_TRUE(desktop.verify());
  EXPECT_EQ(shownItems(), 3u);

  // The removed part's place goes to the next one; an emptied list shows nothing.
  desktop.expectMessage(
      {QStringLiteral("警告"), QStringLiteral("本当に\"B\"を削除してもよろしいですか？"),
       MessageIcon::Warning, MessageButtons::OkCancel},
      MessageAnswer::Ok);
  form->mnuParts_RemoveSelected->trigger();
  // After removing B, the pane's row matches whatever row the list has selected, not the removed
  // one.
  EXPECT_EQ(form->previewPane->row(), form->partList->selectedRow());
  // The removal left the library modified, so New asks whether to save. Answering No discards the
  // change.
  expectMessage(QStringLiteral("保存しますか？"),
                QStringLiteral("現在編集中のﾌｧｲﾙは変更後に保存されていません."),
                MessageIcon::Warning, MessageButtons::YesNoCancel, MessageAnswer::No);
  form->mnuFile_New->trigger();
  EXPECT_EQ(form->previewPane->row(), -1);
  EXPECT_EQ(shownItems(), 0u);
}

TEST_F(PreviewPaneTest, PaneDrawsAtRealSizeAndWheelAndDragMoveTheView) {
  // Two flashes 10 units wide centred at x 0 and x 100 reach from -5 to 105. That is 110 units
  // across and 10 high.
  apply(libcore::AddPart{u"P", u"FLSH:X=0,Y=0,A=10,B=10\r\nFLSH:X=100,Y=0,A=10,B=10"});
  form->resize(900, 600);
  form->mnuVisible_PreviewPane->trigger();
  form->show();
  select(0);
  partshelf::PreviewPane& pane = *form->previewPane;
  const double fitted = pane.view().scale();
  // 110 units across as wide as the pane allows.
  EXPECT_NEAR(fitted * 110, pane.width() - 2 * preview::PaneView::kMargin, 1e-6);
  // A flash is a red square 10 units wide (the one away from the origin's mark).
  const QImage shot = pane.grab().toImage();
  // toPane maps part coordinates to pane pixels at the current scale and origin.
  const preview::PanePoint centre = pane.view().toPane(100, 0);
  EXPECT_EQ(shot.pixelColor(int(centre.x), int(centre.y)), QColor(255, 0, 0));
  // A point 4 units left of the flash's centre is inside its 5-unit half-width and must be red. A
  // point 6 units left is outside and must not be.
  EXPECT_EQ(shot.pixelColor(int(centre.x - fitted * 4), int(centre.y)), QColor(255, 0, 0));
  EXPECT_NE(shot.pixelColor(int(centre.x - fitted * 6), int(centre.y)), QColor(255, 0, 0));

  // One notch (angle delta 120) upward zooms in, so the scale must grow past the fitted one.
  QWheelEvent wheel(QPointF(20, 20), pane.mapToGlobal(QPointF(20, 20)), {}, {0, 120}, Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&pane, &wheel);
  EXPECT_GT(pane.view().scale(), fitted);
  const preview::PanePoint before = pane.view().origin();
  QTest::mousePress(&pane, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  // The move carries LeftButton as a held button, so after the press at (50, 50) it is a drag.
  // Moving to (70, 40) shifts the origin by the pointer's own (+20, -10) pixels.
  QMouseEvent move(QEvent::MouseMove, QPointF(70, 40), pane.mapToGlobal(QPointF(70, 40)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&pane, &move);
  EXPECT_DOUBLE_EQ(pane.view().origin().x, before.x + 20);
  EXPECT_DOUBLE_EQ(pane.view().origin().y, before.y - 10);
}

TEST_F(PreviewPaneTest, ReadoutGivesSizePointerAndGridInPartUnitsAndKeysZoomAndFit) {
  apply(libcore::AddPart{u"P", u"FLSH:X=0,Y=0,A=10,B=10\r\nFLSH:X=100,Y=0,A=10,B=10\r\n"});
  apply(libcore::AddPart{u"E", u"REM nothing drawn\r\n"});
  form->resize(900, 600);
  form->mnuVisible_PreviewPane->trigger();
  form->show();
  select(0);
  partshelf::PreviewPane& pane = *form->previewPane;
  const auto* size = form->previewDock->findChild<QLabel*>(QStringLiteral("previewSize"));
  const auto* pointer = form->previewDock->findChild<QLabel*>(QStringLiteral("previewPointer"));
  ASSERT_TRUE(size && pointer);
  // Under the picture, the flashes' outer edges included.
  EXPECT_GT(size->geometry().top(), pane.geometry().bottom());
  // The size covers the flashes' outer edges, 110 × 10, not the 100-unit span between their
  // centres.
  EXPECT_EQ(size->text(), QStringLiteral("110 × 10 単位"));
  EXPECT_TRUE(pointer->text().isEmpty());

  // The part point under the pointer, to a pixel's width.
  const preview::PanePoint at = pane.view().toPane(100, -2);
  // No button is held here, so the move only updates the pointer readout and does not pan.
  QMouseEvent over(QEvent::MouseMove, QPointF(at.x, at.y), pane.mapToGlobal(QPointF(at.x, at.y)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(&pane, &over);
  const QStringList xy = pointer->text().split(QStringLiteral(", "));
  ASSERT_EQ(xy.size(), 2) << pointer->text().toStdString();
  // One pixel measured in part units is 1 / scale, the tolerance a pointer reading can honestly
  // claim.
  const double pixel = 1 / pane.view().scale();
  // mid(2) skips the two characters before each number in the readout.
  EXPECT_NEAR(xy[0].mid(2).toDouble(), 100, pixel);
  EXPECT_NEAR(xy[1].mid(2).toDouble(), -2, pixel);
  // The number of digits after the point depends on the scale, as readoutDecimals gives it.
  EXPECT_EQ(xy[0].section(QLatin1Char('.'), 1).size(),
            preview::readoutDecimals(pane.view().scale()));
  // Leaving the pane clears the pointer readout.
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(&pane, &leave);
  EXPECT_TRUE(pointer->text().isEmpty());
  EXPECT_TRUE(pane.gridText().startsWith(QStringLiteral("格子 ")));
  EXPECT_TRUE(pane.gridText().endsWith(QStringLiteral(" 単位")));

  // + and - zoom about the middle of the pane, 0 fits again; the grid follows the zoom.
  const double fitted = pane.view().scale();
  const QString fittedGrid = pane.gridText();
  // The part x under the pane's middle pixel, recorded so the zoom checks can show that this point
  // stays fixed.
  const double middleX = pane.view().partX(pane.width() / 2.0);
  pane.setFocus();
  QTest::keyClick(&pane, Qt::Key_Plus);
  QTest::keyClick(&pane, Qt::Key_Plus);
  // Each + multiplies the scale by 1.5, so two presses give 2.25 times the fitted scale.
  EXPECT_DOUBLE_EQ(pane.view().scale(), fitted * 1.5 * 1.5);
  EXPECT_NEAR(pane.view().partX(pane.width() / 2.0), middleX, 1e-9);
  EXPECT_NE(pane.gridText(), fittedGrid);
  QTest::keyClick(&pane, Qt::Key_Minus);
  EXPECT_DOUBLE_EQ(pane.view().scale(), fitted * 1.5);
  // 0 refits to the same scale, and the grid text returns to its fitted value.
  QTest::keyClick(&pane, Qt::Key_0);
  EXPECT_DOUBLE_EQ(pane.view().scale(), fitted);
  EXPECT_EQ(pane.gridText(), fittedGrid);

  select(1);
  // A part with no drawing elements reports that instead of a size.
  EXPECT_EQ(size->text(), QStringLiteral("描画要素なし"));
  form->partList->selectionModel()->clear();
  // With nothing selected, the size label is empty.
  EXPECT_TRUE(size->text().isEmpty());
}

TEST_F(PreviewPaneTest, UndoAndRedoComeAfterTheExistingItemsWithTheirShortcuts) {
  EXPECT_EQ(captions(form->menuBar()->actions()),
            (QStringList{"ﾌｧｲﾙ(&F)", "表示(&V)", "部品(&P)", "ﾍﾙﾌﾟ(&H)", "TEST"}));
  const QStringList items = captions(form->mnuParts_Main->actions());
  // Items 0 to 4 are compared, with a separator at index 2. Index 5, the data-edit item, is not
  // checked here.
  EXPECT_EQ(items.mid(0, 5), (QStringList{"追加(&A)...", "他ﾗｲﾌﾞﾗﾘからの取り込み(&I)...", "",
                                          "選択部品の名称変更(&M)...", "選択部品の削除(&D)"}));
  // A separator comes next, then undo and redo.
  EXPECT_EQ(items.mid(6, 3), (QStringList{"", "元に戻す(&U)", "やり直し(&R)"}));
  EXPECT_EQ(form->mnuParts_Undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
  EXPECT_EQ(form->mnuParts_Redo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Y")));
  EXPECT_EQ(captions(form->mnuVisible_Main->actions()).last(),
            QStringLiteral("部品プレビュー(&P)"));
}

TEST_F(PreviewPaneTest, UndoRedoOfRemovalAddDropAndEditKeepDataAndTheModifiedRules) {
  openThreeParts();
  // A freshly opened library has no history to undo.
  EXPECT_FALSE(form->mnuParts_Undo->isEnabled());
  select(1);
  desktop.expectMessage(
      {QStringLiteral("警告"), QStringLiteral("本当に\"B\"を削除してもよろしいですか？"),
       MessageIcon::Warning, MessageButtons::OkCancel},
      MessageAnswer::Ok);
  form->mnuParts_RemoveSelected->trigger();
  EXPECT_TRUE(parts.isModified());
  ASSERT_TRUE(form->mnuParts_Undo->isEnabled());
  form->mnuParts_Undo->trigger();
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"A", u"B", u"C"}));
  EXPECT_EQ(partIds(), (std::vector<int>{0, 1, 2}));
  // Undo puts B back at row 1 with its id and original data.
  EXPECT_EQ(parts.dataOf(1), kLineData);
  // Back to what the file holds.
  EXPECT_FALSE(parts.isModified());
  EXPECT_TRUE(form->mnuParts_Redo->isEnabled());

  // A dropped part is undone like a typed one, and the data edit before it too.
  desktop.expectModal(QStringLiteral("PartDataDialog"), [](QDialog& dialog) {
    auto& dataDialog = static_cast<partshelf::PartDataDialog&>(dialog);
    dataDialog.dataEdit->setPlainText(QStringLiteral("LAND:X=7,Y=7,A=1,B=1"));
    dataDialog.confirmButton->click();
  });
  select(0);
  QTest::keyClick(form->partList, Qt::Key_Return);
  // A new change clears what could be redone.
  EXPECT_FALSE(form->mnuParts_Redo->isEnabled());
  QMimeData mime;
  mime.setText(QStringLiteral("D;") + QString::fromStdU16String(kLineData));
  // A drop given straight to the model goes onto the history like a typed addition.
  ASSERT_TRUE(form->model().dropMimeData(&mime, Qt::CopyAction, -1, -1, {}));
  EXPECT_EQ(parts.count(), 4);
  // The first undo removes D. The library stays modified because the data edit remains.
  form->mnuParts_Undo->trigger();
  EXPECT_EQ(parts.count(), 3);
  EXPECT_TRUE(parts.isModified());
  // The second undo reverts the edit, which matches the file again.
  form->mnuParts_Undo->trigger();
  EXPECT_EQ(parts.dataOf(0), kLandData);
  EXPECT_FALSE(parts.isModified());
  // The two redos reapply the edit and then the drop, in that order.
  form->mnuParts_Redo->trigger();
  form->mnuParts_Redo->trigger();
  EXPECT_EQ(parts.dataOf(0), u"LAND:X=7,Y=7,A=1,B=1\r\n");
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"A", u"B", u"C", u"D"}));
  EXPECT_EQ(parts.dataOf(3), kLineData);

  // A rename through its dialog goes back and forth, each way a change.
  select(3);
  desktop.expectModal(QStringLiteral("RenameDialog"), [](QDialog& dialog) {
    auto& renameDialog = static_cast<partshelf::RenameDialog&>(dialog);
    renameDialog.nameEdit->setText(QStringLiteral("D-2"));
    renameDialog.confirmButton->click();
  });
  form->mnuParts_RenameSelected->trigger();
  ASSERT_TRUE(desktop.verify());
  // Saving after the rename makes the renamed state the saved one. Undo then marks the library
  // modified, and redo clears the mark again: the flag tracks a match with the last save, not the
  // direction of travel through the history.
  form->mnuFile_Save->trigger();
  EXPECT_FALSE(parts.isModified());
  form->mnuParts_Undo->trigger();
  EXPECT_EQ(parts.entry(3).name, u"D");
  EXPECT_TRUE(parts.isModified());
  form->mnuParts_Redo->trigger();
  EXPECT_EQ(parts.entry(3).name, u"D-2");
  EXPECT_FALSE(parts.isModified());

  // A new or opened library forgets the history.
  form->mnuFile_New->trigger();
  // New forgets the history, so neither undo nor redo is left enabled.
  EXPECT_FALSE(form->mnuParts_Undo->isEnabled());
  EXPECT_FALSE(form->mnuParts_Redo->isEnabled());
}

}  // namespace
}  // namespace partshelf_test
