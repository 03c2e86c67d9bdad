#include "toolkit/guarded_application.h"

#include <new>

namespace toolkit {

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::bad_alloc&) {
    // Usually one huge request failed; the little the message needs is still there.
    if (desktop_) {
      desktop_->messageBox(activeWindow(),
                           {QStringLiteral("エラー"),
                            QStringLiteral("メモリが足りないため、処理を続けられませんでした。"),
                            MessageIcon::Error, MessageButtons::Ok});
    }
    return false;
  }
}

}  // namespace toolkit
