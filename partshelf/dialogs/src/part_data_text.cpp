#include "partshelf/part_data_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace partshelf {

void showPartData(QPlainTextEdit& box, std::u16string_view data) {
  box.setPlainText(QString::fromUtf16(data.data(), static_cast<qsizetype>(data.size()))
                       .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

std::u16string partDataOf(const QPlainTextEdit& box) {
  // The raw text: toPlainText() would turn non-breaking spaces into plain ones. Lines are
  // separated by paragraph separators, and Shift+Enter leaves a line separator; both are line
  // breaks on screen and so CR LF in the data.
  const QString raw = box.document()->toRawText();
  std::u16string data;
  data.reserve(static_cast<std::size_t>(raw.size()) + static_cast<std::size_t>(box.blockCount()));
  for (const QChar c : raw) {
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
      data += u"\r\n";
    } else {
      data += c.unicode();
    }
  }
  return data;
}

}  // namespace partshelf
