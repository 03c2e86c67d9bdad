/*
 * Keeps a greyed label centred on the list's viewport while the parts model has no rows. Row
 * insertion, removal and model reset call follow, which sets visibility and recentres. A Resize
 * event on the viewport, caught by the event filter, recentres it as well.
 */
#include "empty_list_hint.h"

#include <QAbstractItemView>
#include <QEvent>

namespace partshelf {

EmptyListHint::EmptyListHint(QAbstractItemView& view, const QAbstractItemModel& parts)
    : QLabel(view.viewport()), parts_(parts) {
  setObjectName(QStringLiteral("emptyListHint"));
  setText(
      QStringLiteral("ﾌｧｲﾙ → 開く (Ctrl+O) でﾗｲﾌﾞﾗﾘを開くか、\n"
                     "部品 → 追加 で部品を追加してください.\n"
                     "別のｳｨﾝﾄﾞｳから部品をﾄﾞﾛｯﾌﾟすることもできます."));
  setAlignment(Qt::AlignCenter);
  setEnabled(false);  // greyed: a note, not something to act on
  // Clicks and drops go to the list under it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  view.viewport()->installEventFilter(this);
  // The two row signals share one signature, so they fit one initializer list. modelReset has a
  // different one and is connected separately.
  for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
    connect(&parts, signal, this, &EmptyListHint::follow);
  }
  connect(&parts, &QAbstractItemModel::modelReset, this, &EmptyListHint::follow);
  // Sets the right state before any model signal arrives.
  follow();
}

void EmptyListHint::follow() {
  // rowCount() of the root counts the whole model, so a filtered view does not affect it.
  setVisible(parts_.rowCount() == 0);
  centre();
}

void EmptyListHint::centre() {
  // Sizing to sizeHint first makes rect() the label's real extent before it is centred.
  resize(sizeHint());
  QRect place = rect();
  place.moveCenter(parentWidget()->rect().center());
  move(place.topLeft());
}

bool EmptyListHint::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) centre();
  return QLabel::eventFilter(watched, event);
}

}  // namespace partshelf
