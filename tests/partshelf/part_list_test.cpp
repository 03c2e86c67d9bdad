// The icon list: the model that mirrors the collection, the ratio menu and the rebuild, the
// layout, and parts dragged out of and dropped onto the list.
#include <QDropEvent>
#include <QIdentityProxyModel>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>

#include "libcore/admission.h"
#include "libcore/part_transfer.h"
#include "main_window_fixture.h"
#include "preview_qimage.h"
#include "toolkit/text.h"

namespace partshelf_test {
namespace {

QImage iconOf(partshelf::PartListModel& model, int row) {
  return model.data(model.index(row), Qt::DecorationRole).value<QImage>();
}

const QColor kGreen(0, 255, 0);

TEST_F(MainWindowTest, ModelShowsNamesAndPreviewsAndFollowsTheDocument) {
  partshelf::PartListModel& model = form->model();
  apply(libcore::AddPart{u"B", kLineData});
  ASSERT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.data(model.index(0), Qt::DisplayRole).toString(), QStringLiteral("B"));
  const QImage icon = iconOf(model, 0);
  EXPECT_EQ(icon.size(), QSize(64, 64));
  // The line from (0, 0) to (5, 5) at ratio 1, its y turned over.
  EXPECT_EQ(icon.pixelColor(5, 0), kGreen);
  EXPECT_EQ(icon.pixelColor(0, 5), kGreen);

  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  apply(libcore::RenamePart{0, u"Renamed"});
  EXPECT_EQ(changed.count(), 1);
  EXPECT_EQ(model.data(model.index(0), Qt::DisplayRole).toString(), QStringLiteral("Renamed"));

  apply(libcore::RemovePart{0});
  EXPECT_EQ(model.rowCount(), 0);
}

// A part read at one ratio may not draw at another: its coordinates run beyond what a picture
// can hold.
TEST_F(MainWindowTest, APartThatDoesNotDrawShowsAMarkAndSaysWhy) {
  open(writeLibrary(
      QStringLiteral("far.lib"),
      {{u"A", u"LAND:X=0,Y=0,A=1,B=1\r\nLAND:X=1e38,Y=0,A=1,B=1\r\n"}, {u"Empty", u""}}));
  partshelf::PartListModel& model = form->model();
  // A drawn part's tooltip is its whole name; a failed one says why below it.
  EXPECT_EQ(model.data(model.index(0), Qt::ToolTipRole).toString(), QStringLiteral("A"));
  form->mnuVisible_Zoom_Ratio[9]->trigger();
  // Not a plain black square, which is what a part that draws nothing shows.
  const QImage marked = iconOf(model, 0);
  EXPECT_EQ(marked.size(), QSize(64, 64));
  EXPECT_EQ(marked, partshelf::undrawableImage());
  EXPECT_NE(marked, iconOf(model, 1).convertToFormat(marked.format()));
  EXPECT_EQ(model.data(model.index(0), Qt::ToolTipRole).toString(),
            QStringLiteral("A\n描画できません: 範囲を超える値があります."));
}

TEST_F(MainWindowTest, TilesAreScaledByWholePixelsOnAScreenOfScaleTwo) {
  // No name, so that no smoothed letters show: every pixel is the background or the preview's.
  apply(libcore::AddPart{u"", kLineData});
  QStyleOptionViewItem option;
  option.initFrom(form->partList);
  option.rect = QRect(QPoint(), form->partList->gridSize());
  QImage device(option.rect.size() * 2, QImage::Format_RGB32);
  device.setDevicePixelRatio(2);
  device.fill(Qt::black);
  {
    QPainter painter(&device);
    form->partList->itemDelegate()->paint(&painter, option, form->model().index(0));
  }
  int green = 0;
  for (int y = 0; y < device.height(); ++y) {
    for (int x = 0; x < device.width(); ++x) {
      const QColor c = device.pixelColor(x, y);
      ASSERT_TRUE(c == QColor(0, 0, 0) || c == kGreen) << x << "," << y;
      green += c == kGreen;
    }
  }
  // The six pixels of the line, each a 2 × 2 block.
  EXPECT_EQ(green, 4 * 6);
}

TEST_F(MainWindowTest, ReadingALibraryResetsTheModelOnceInsteadOfInsertingRowByRow) {
  QSignalSpy inserted(&form->model(), &QAbstractItemModel::rowsInserted);
  QSignalSpy reset(&form->model(), &QAbstractItemModel::modelReset);
  openThreeParts();
  EXPECT_EQ(inserted.count(), 0);
  EXPECT_GE(reset.count(), 1);
  EXPECT_EQ(form->model().rowCount(), 3);
}

TEST_F(MainWindowTest, ChoosingARatioRedrawsEveryPartKeepingOrderKeysAndSelection) {
  openThreeParts();
  select(1);
  EXPECT_EQ(iconOf(form->model(), 1).pixelColor(20, 0), QColor(0, 0, 0));

  form->mnuVisible_Zoom_Ratio[3]->trigger();

  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(form->mnuVisible_Zoom_Ratio[i]->isChecked(), i == 3);
  EXPECT_EQ(form->GetZoomRatio(), 4);
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"A", u"B", u"C"}));
  EXPECT_EQ(partIds(), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(form->partList->selectedRow(), 1);
  // The line now ends 20 pixels out.
  EXPECT_EQ(iconOf(form->model(), 1).pixelColor(20, 0), kGreen);
  // A way of looking at the parts: the library has no changes to save.
  EXPECT_FALSE(parts.isModified());
  EXPECT_EQ(shownTitle(), titleOf(QString::fromStdU16String(parts.file())));
  EXPECT_EQ(saveItemsEnabled(), std::make_pair(false, true));

  // Parts added later are drawn at the chosen ratio too.
  apply(libcore::AddPart{u"D", kLineData});
  EXPECT_EQ(iconOf(form->model(), 3).pixelColor(20, 0), kGreen);
}

TEST_F(MainWindowTest, ChoosingTheCheckedRatioRedrawsAnyway) {
  openThreeParts();
  QSignalSpy pictures(&form->model(), &partshelf::PartListModel::picturesChanged);
  form->mnuVisible_Zoom_Ratio[0]->trigger();
  EXPECT_TRUE(form->mnuVisible_Zoom_Ratio[0]->isChecked());
  EXPECT_EQ(pictures.count(), 1);
  EXPECT_EQ(form->previews().pictureCount(), 3);
  EXPECT_FALSE(parts.isModified());

  // An empty list has nothing to redraw.
  form->mnuFile_New->trigger();
  form->mnuVisible_Zoom_Ratio[5]->trigger();
  EXPECT_FALSE(parts.isModified());
  EXPECT_EQ(form->previews().pictureCount(), 0);
}

TEST_F(MainWindowTest, ListFillsTheClientAreaAtAnySize) {
  form->show();
  for (const QSize size : {QSize(900, 700), QSize(1, 1), QSize(300, 200)}) {
    form->resize(size);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(form->partList->geometry(), form->centralWidget()->rect());
  }
  form->showMinimized();
  QCoreApplication::sendPostedEvents();
}

// Counts what a view asks its model.
class CountingProxy final : public QIdentityProxyModel {
 public:
  QVariant data(const QModelIndex& index, int role) const override {
    ++calls;
    return QIdentityProxyModel::data(index, role);
  }
  mutable int calls = 0;
};

TEST_F(MainWindowTest, ListOfTheMostPartsAskedOnlyForTheItemsInSight) {
  std::u16string text = u"[Libraries]\r\n";
  for (int i = 0; i < libcore::kMostSavedParts; ++i) {
    text += u"GROUP:P" + toolkit::decimal(i) + u"\r\nLAND:X=0,Y=0,A=1,B=1\r\nENDGR:\r\n";
  }
  open(writeFile(QStringLiteral("big.lib"), toolkit::encodeCp932(text)));
  ASSERT_EQ(form->model().rowCount(), libcore::kMostSavedParts);

  CountingProxy proxy;
  proxy.setSourceModel(&form->model());
  partshelf::PartListView view;
  view.setModel(&proxy);
  view.resize(711, 463);
  view.show();
  view.grab();
  // Uniform item sizes: the layout asks one item for its size, the painting only those shown.
  EXPECT_GT(proxy.calls, 0);
  EXPECT_LT(proxy.calls, 2000);
}

std::unique_ptr<QMimeData> textData(const QString& text) {
  auto mime = std::make_unique<QMimeData>();
  mime->setText(text);
  return mime;
}

TEST_F(MainWindowTest, DraggedPartLeavesAsCopyWithItsNameAndData) {
  openThreeParts();
  partshelf::PartListModel& model = form->model();
  EXPECT_EQ(model.supportedDragActions(), Qt::CopyAction);
  EXPECT_TRUE(model.flags(model.index(0)) & Qt::ItemIsDragEnabled);
  const std::unique_ptr<QMimeData> mime(model.mimeData({model.index(0)}));
  ASSERT_TRUE(mime);
  EXPECT_EQ(mime->text().toStdU16String(), u"A;" + kLandData);
  EXPECT_FALSE(parts.isModified());
}

TEST_F(MainWindowTest, DroppedTextAddsThePartItCarries) {
  openThreeParts();
  partshelf::PartListModel& model = form->model();
  const auto drop = [&](const QMimeData& mime) {
    return model.dropMimeData(&mime, Qt::CopyAction, -1, -1, {});
  };

  EXPECT_FALSE(drop(*textData(QStringLiteral("no separator"))));
  EXPECT_FALSE(drop(QMimeData()));
  EXPECT_FALSE(parts.isModified());
  EXPECT_EQ(parts.count(), 3);

  // Data holding ";" arrives whole.
  const QString data = QStringLiteral("LAND:X=1,Y=1,A=1,B=1\r\nNOTE:a;b\r\n");
  EXPECT_TRUE(drop(*textData(QStringLiteral("抵抗Ω;") + data)));
  ASSERT_EQ(parts.count(), 4);
  EXPECT_EQ(parts.entry(3).name, u"抵抗Ω");
  EXPECT_EQ(parts.dataOf(3), data.toStdU16String());
  EXPECT_TRUE(parts.isModified());
  EXPECT_EQ(form->partList->selectedRow(), 3);
}

// A drop the document refuses is not dropped silently: the add dialog's message says which part
// and why, once the drop is over.
TEST_F(MainWindowTest, ADroppedPartTheDocumentRefusesIsToldAfterTheDrop) {
  openThreeParts();
  const struct {
    QString text;
    QString detail;
  } cases[] = {
      {QStringLiteral("B;LINE:X1=0,Y1=0,X2=1,Y2=1,W=1,L=1"),
       QStringLiteral("「B」: 同じ名称の部品が既にあります.")},
      {QStringLiteral("R\U0001F600;"),
       QStringLiteral("「R\U0001F600」: 名称の文字\"\U0001F600\"(U+1F600)はﾗｲﾌﾞﾗﾘﾌｧｲﾙに保存でき"
                      "ません.")},
      {QStringLiteral("E;REM ENDGR:\r\n"),
       QStringLiteral("「E」: 1行目: \"ENDGR:\"を含む行と\"GROUP:\"で始まる行は部品の区切りと"
                      "見なされるため使えません.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_TRUE(form->model().dropMimeData(textData(c.text).get(), Qt::CopyAction, -1, -1, {}));
    ASSERT_TRUE(desktop.verify());  // nothing shown while the drop lasts
    desktop.expectMessage({QStringLiteral("ｴﾗｰ"), QStringLiteral("追加できませんでした."),
                           MessageIcon::Error, MessageButtons::Ok, c.detail},
                          MessageAnswer::Ok);
    QCoreApplication::processEvents();
    EXPECT_TRUE(desktop.verify());
    EXPECT_EQ(parts.count(), 3);
    EXPECT_FALSE(parts.isModified());
  }
}

TEST_F(MainWindowTest, DropOnTheListGoesThroughTheViewToTheEnd) {
  openThreeParts();
  form->show();
  QListView& view = *form->partList;
  // As a real drag delivers it: the drop goes to the widget that accepted the drag's entry.
  const auto dropAt = [&](const QMimeData& mime, QPoint pos) {
    QDragEnterEvent enter(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &drop);
  };
  // On the first item: the part is appended all the same.
  dropAt(*textData(QStringLiteral("X;") + QString::fromStdU16String(kLineData)),
         view.visualRect(form->model().index(0)).center());
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"A", u"B", u"C", u"X"}));

  // A part dropped back onto its own list is there already: it is refused.
  const std::unique_ptr<QMimeData> own(form->model().mimeData({form->model().index(1)}));
  dropAt(*own, view.visualRect(form->model().index(2)).center());
  desktop.expectMessage(
      {QStringLiteral("ｴﾗｰ"), QStringLiteral("追加できませんでした."), MessageIcon::Error,
       MessageButtons::Ok, QStringLiteral("「B」: 同じ名称の部品が既にあります.")},
      MessageAnswer::Ok);
  QCoreApplication::processEvents();
  EXPECT_EQ(parts.count(), 4);
}

}  // namespace
}  // namespace partshelf_test
