#include "partshelf/part_data_text.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace partshelf {
namespace {

// Arrows rather than the control pictures U+240D and U+240A, which few fonts draw; like those,
// neither is a character of the library code page, so no data read from a file holds them.
constexpr char16_t kCrPicture = u'\u21B5';  // DOWNWARDS ARROW WITH CORNER LEFTWARDS
constexpr char16_t kLfPicture = u'\u21E3';  // DOWNWARDS DASHED ARROW
constexpr std::u16string_view kCrLf = u"\r\n";

}  // namespace

void showPartData(QPlainTextEdit& box, std::u16string_view data) {
  QString text;
  text.reserve(static_cast<qsizetype>(data.size()));
  for (std::size_t i = 0; i < data.size(); ++i) {
    const char16_t c = data[i];
    if (c == u'\r' && i + 1 < data.size() && data[i + 1] == u'\n') {
      text += QLatin1Char('\n');
      ++i;
    } else if (c == u'\r') {
      text += QChar(kCrPicture);
    } else if (c == u'\n') {
      text += QChar(kLfPicture);
    } else {
      text += QChar(c);
    }
  }
  box.setPlainText(text);
}

std::u16string partDataOf(const QPlainTextEdit& box) {
  // The raw text: toPlainText() would turn non-breaking spaces into plain ones. Lines are
  // separated by paragraph separators, and Shift+Enter leaves a line separator; both are line
  // breaks on screen and so CR LF in the data.
  const QString raw = box.document()->toRawText();
  std::u16string data;
  data.reserve(static_cast<std::size_t>(raw.size()) +
               2 * static_cast<std::size_t>(box.blockCount()));
  for (const QChar c : raw) {
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
      data += kCrLf;
    } else if (c == kCrPicture) {
      data += u'\r';
    } else if (c == kLfPicture) {
      data += u'\n';
    } else {
      data += c.unicode();
    }
  }
  if (!data.empty() && !data.ends_with(kCrLf)) data += kCrLf;
  return data;
}

}  // namespace partshelf
