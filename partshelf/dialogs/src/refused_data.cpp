#include "refused_data.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace partshelf {

void showRefusedLine(QPlainTextEdit& box, const libcore::Refusal& refusal) {
  // Each CR LF of the data is a line break of the box, so data line n is its block n - 1.
  if (refusal.line > 0) {
    const QTextBlock block = box.document()->findBlockByNumber(refusal.line - 1);
    if (block.isValid()) box.setTextCursor(QTextCursor(block));
  }
  box.setFocus();
}

}  // namespace partshelf
