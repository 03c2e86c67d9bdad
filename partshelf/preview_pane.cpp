#include "preview_pane.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cmath>
#include <map>
#include <utility>

#include "draw_failure_text.h"

namespace partshelf {
namespace {

using preview::DrawItem;
using preview::PaneShape;

// The thumbnails' colours on the thumbnails' black.
const QColor kBackground(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);
const QColor kGrid(48, 48, 48);
const QColor kAxes(120, 120, 120);
const QColor kLabel(160, 160, 160);
// Grid lines closer than this would be a grey haze.
constexpr double kMinGridPixels = 16;
// Half the arm of the origin's cross, in pixels.
constexpr double kOriginMark = 8;
// Lands up to this size in pixels are stamped.
constexpr double kMaxStamp = 48;
// One wheel notch (120) zooms by about a fifth, one key press by a half.
constexpr double kZoomPerNotch = 1.2;
constexpr double kZoomPerKey = 1.5;

bool sameExtent(const preview::PartExtent& a, const preview::PartExtent& b) {
  return a.empty == b.empty && a.minX == b.minX && a.minY == b.minY && a.maxX == b.maxX &&
         a.maxY == b.maxY;
}

// A coordinate with this many decimals, never "-0".
QString coordinateText(double value, int decimals) {
  const QString text = QString::number(value, 'f', decimals);
  return text.toDouble() == 0 ? QString::number(0.0, 'f', decimals) : text;
}

// Draws the items in their order, as few painter calls as runs of one kind (and one line width)
// allow: a part of 10,000 items is mostly such runs.
class ShapePainter {
 public:
  explicit ShapePainter(QPainter& p) : p_(p) {}
  ~ShapePainter() { flush(); }
  ShapePainter(const ShapePainter&) = delete;
  ShapePainter& operator=(const ShapePainter&) = delete;

  void add(const PaneShape& s) {
    if (s.kind != kind_ || (s.kind == DrawItem::kLine && s.w != width_)) flush();
    kind_ = s.kind;
    width_ = s.w;
    switch (s.kind) {
      case DrawItem::kLine:
        lines_.append(QLineF(s.a.x, s.a.y, s.b.x, s.b.y));
        break;
      case DrawItem::kLand:
        land(s);
        break;
      case DrawItem::kFlash:
        rects_.append(QRectF(s.a.x - s.w / 2, s.a.y - s.h / 2, s.w, s.h));
        break;
    }
  }

 private:
  // Small lands are stamped from a picture of their size, drawn once: a part's lands come in a
  // few sizes, and a stamp costs a fraction of drawing an ellipse. The centre then falls on the
  // nearest pixel. Large ones are drawn as they are.
  void land(const PaneShape& s) {
    if (s.w > kMaxStamp || s.h > kMaxStamp) {
      p_.setPen(Qt::NoPen);
      p_.setBrush(kRed);
      p_.drawEllipse(QPointF(s.a.x, s.a.y), s.w / 2, s.h / 2);
      return;
    }
    const QImage& stamp = landStamp(s.w, s.h);
    p_.drawImage(QPoint(static_cast<int>(std::lround(s.a.x - stamp.width() / 2.0)),
                        static_cast<int>(std::lround(s.a.y - stamp.height() / 2.0))),
                 stamp);
  }

  const QImage& landStamp(double w, double h) {
    // Sizes a quarter pixel apart look alike.
    const auto key = std::pair(std::lround(w * 4), std::lround(h * 4));
    auto found = stamps_.find(key);
    if (found != stamps_.end()) return found->second;
    QImage stamp(static_cast<int>(std::ceil(w)) + 2, static_cast<int>(std::ceil(h)) + 2,
                 QImage::Format_ARGB32_Premultiplied);
    stamp.fill(Qt::transparent);
    QPainter painter(&stamp);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kRed);
    painter.drawEllipse(QPointF(stamp.width() / 2.0, stamp.height() / 2.0), w / 2, h / 2);
    return stamps_.emplace(key, std::move(stamp)).first->second;
  }

  void flush() {
    if (!lines_.isEmpty()) {
      p_.setPen(QPen(kGreen, width_, Qt::SolidLine, Qt::RoundCap));
      p_.drawLines(lines_);
      lines_.clear();
    }
    if (!rects_.isEmpty()) {
      p_.setPen(Qt::NoPen);
      p_.setBrush(kRed);
      p_.drawRects(rects_);
      rects_.clear();
    }
  }

  QPainter& p_;
  std::int32_t kind_ = 0;
  double width_ = 0;
  QList<QLineF> lines_;
  QList<QRectF> rects_;
  std::map<std::pair<long, long>, QImage> stamps_;
};

// The grid lines of `step` units over the whole picture, one device pixel wide.
void paintGrid(QPainter& p, const preview::PaneView& view, double step) {
  const QRect all = p.viewport();
  const preview::GridLines columns =
      preview::gridLines(view.partX(0), view.partX(all.width()), step);
  const preview::GridLines rows = preview::gridLines(view.partY(0), view.partY(all.height()), step);
  QList<QLineF> lines;
  for (int i = 0; i < columns.count; ++i) {
    const double x = std::round(view.toPane(columns.first + i * step, 0).x);
    lines.append(QLineF(x, 0, x, all.height()));
  }
  for (int i = 0; i < rows.count; ++i) {
    const double y = std::round(view.toPane(0, rows.first + i * step).y);
    lines.append(QLineF(0, y, all.width(), y));
  }
  p.setPen(QPen(kGrid, 0));
  p.drawLines(lines);
}

}  // namespace

PreviewPane::PreviewPane(const libcore::PartCollection& parts,
                         const libcore::PreviewCache& previews, QAbstractItemModel& model,
                         QItemSelectionModel& selection, QWidget* parent)
    : QWidget(parent), parts_(parts), previews_(previews), selection_(selection) {
  setObjectName(QStringLiteral("previewPane"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(80, 80);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  connect(&selection, &QItemSelectionModel::selectionChanged, this, &PreviewPane::followSelection);
  connect(&model, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& top, const QModelIndex& bottom) {
            if (row_ >= top.row() && row_ <= bottom.row()) load(row_, false);
          });
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
    connect(&model, signal, this, &PreviewPane::followSelection);
  }
  connect(&model, &QAbstractItemModel::modelReset, this, &PreviewPane::followSelection);
}

void PreviewPane::followSelection() {
  const QModelIndexList selected = selection_.selectedIndexes();
  const int row = selected.isEmpty() ? -1 : selected.first().row();
  load(row, row != row_);
}

void PreviewPane::load(int row, bool fit) {
  if (row >= parts_.count()) row = -1;
  row_ = row;
  const preview::PartExtent before = extent_;
  items_.clear();
  problem_.clear();
  if (row >= 0) {
    const std::u16string_view text = parts_.dataOf(row);
    if (preview::ParseDrawItems(text, items_) != libcore::RenderError::None) {
      items_.clear();
      problem_ = drawFailureText(text, previews_.ratio());
    }
  }
  extent_ = preview::extentOf(items_);
  if (fit || !fitted_ || !sameExtent(before, extent_)) this->fit();
  changed();
}

void PreviewPane::fit() {
  view_.fit(extent_, width(), height());
  fitted_ = true;
}

void PreviewPane::changed() {
  update();
  emit readoutChanged();
}

QString PreviewPane::sizeText() const {
  if (row_ < 0 || !problem_.isEmpty()) return {};
  if (extent_.empty) return QStringLiteral("描画要素なし");
  return QStringLiteral("%1 × %2 単位")
      .arg(extent_.maxX - extent_.minX, 0, 'g', 6)
      .arg(extent_.maxY - extent_.minY, 0, 'g', 6);
}

double PreviewPane::gridStep() const {
  return preview::gridStep(view_.scale(), kMinGridPixels);
}

QString PreviewPane::gridText() const {
  return QStringLiteral("格子 %1 単位").arg(gridStep(), 0, 'g', 6);
}

QString PreviewPane::pointerText() const {
  if (!pointer_ || row_ < 0 || !problem_.isEmpty()) return {};
  const int decimals = preview::readoutDecimals(view_.scale());
  return QStringLiteral("X %1, Y %2")
      .arg(coordinateText(view_.partX(pointer_->x()), decimals),
           coordinateText(view_.partY(pointer_->y()), decimals));
}

void PreviewPane::resizeEvent(QResizeEvent*) {
  fit();
  emit readoutChanged();
}

void PreviewPane::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (row_ < 0 || !problem_.isEmpty()) {
    p.fillRect(rect(), kBackground);
    p.setPen(kLabel);
    p.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, problem_);
    return;
  }
  // The grid and the part go into a picture of the screen's own pixels, drawn without a
  // transform: on a scaled screen the painter would otherwise scale every shape, and leave its
  // fast paths for rectangles, thin lines and small ellipses.
  const qreal dpr = devicePixelRatioF();
  QImage picture((QSizeF(size()) * dpr).toSize(), QImage::Format_RGB32);
  const double step = gridStep();
  {
    QPainter q(&picture);
    q.fillRect(picture.rect(), kBackground);
    const preview::PaneView device = view_.scaledBy(dpr);
    paintGrid(q, device, step);
    q.setRenderHint(QPainter::Antialiasing);
    ShapePainter shapes(q);
    for (const DrawItem& item : items_)
      shapes.add(device.shapeOf(item));
  }
  picture.setDevicePixelRatio(dpr);
  p.drawImage(0, 0, picture);

  // The origin, over the drawing so that it shows where a land covers it.
  p.setRenderHint(QPainter::Antialiasing);
  const preview::PanePoint o = view_.origin();
  p.setPen(QPen(kAxes, 0));
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(o.x - kOriginMark, o.y), QPointF(o.x + kOriginMark, o.y));
  p.drawLine(QPointF(o.x, o.y - kOriginMark), QPointF(o.x, o.y + kOriginMark));
  p.drawEllipse(QPointF(o.x, o.y), kOriginMark / 2, kOriginMark / 2);

  p.setPen(kLabel);
  p.drawText(rect().adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::AlignBottom, gridText());
}

void PreviewPane::wheelEvent(QWheelEvent* event) {
  const double notches = event->angleDelta().y() / 120.0;
  const QPointF at = event->position();
  view_.zoomAt(std::pow(kZoomPerNotch, notches), {at.x(), at.y()});
  changed();
  event->accept();
}

void PreviewPane::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragFrom_ = event->position();
}

void PreviewPane::mouseMoveEvent(QMouseEvent* event) {
  pointer_ = event->position();
  if (!(event->buttons() & Qt::LeftButton)) {
    // Only the readout changes: the picture is not painted again for a pointer passing over it.
    emit readoutChanged();
    return;
  }
  const QPointF delta = event->position() - dragFrom_;
  dragFrom_ = event->position();
  view_.panBy(delta.x(), delta.y());
  changed();
}

void PreviewPane::mouseDoubleClickEvent(QMouseEvent*) {
  fit();
  changed();
}

void PreviewPane::leaveEvent(QEvent*) {
  pointer_.reset();
  emit readoutChanged();
}

void PreviewPane::keyPressEvent(QKeyEvent* event) {
  const preview::PanePoint middle{width() / 2.0, height() / 2.0};
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:  // + without Shift where it shares a key with =
      view_.zoomAt(kZoomPerKey, middle);
      break;
    case Qt::Key_Minus:
      view_.zoomAt(1 / kZoomPerKey, middle);
      break;
    case Qt::Key_0:
      fit();
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  changed();
}

}  // namespace partshelf
