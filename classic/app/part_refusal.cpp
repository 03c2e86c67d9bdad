/*
 * Checks a typed part in a fixed order and returns only the first fault: a line break in the name,
 * then a name character code page 932 cannot encode, then such a character in the data, then a
 * data line the library format reads as a block marker. Each refusal carries its message and the
 * span to select, in the name box or the data box. A default PartRefusal, with an empty message,
 * means the part can be written.
 */
#include "part_refusal.h"

#include <string>

#include "toolkit/codepage.h"
#include "toolkit/library_format.h"

namespace {

// Views the QString's own UTF-16 units, so a position the toolkit returns is also a QString index;
// the view is valid only while the text is alive and unchanged.
std::u16string_view viewOf(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

// The character at position, its code point as U+XXXX, and its length in UTF-16 units.
struct ShownCharacter {
  QString text;
  qsizetype length = 1;
};

ShownCharacter showCharacter(const QString& text, qsizetype position) {
  const QChar c = text.at(position);
  char32_t code = c.unicode();
  qsizetype length = 1;
  // A valid surrogate pair is one character of two units, so the selection covers both and the
  // code shows the full code point; the width of 4 is a minimum, so larger code points get more
  // digits.
  if (c.isHighSurrogate() && position + 1 < text.size() && text.at(position + 1).isLowSurrogate()) {
    code = QChar::surrogateToUcs4(c, text.at(position + 1));
    length = 2;
  }
  const QString codePoint =
      QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper();
  // A lone surrogate has no picture of its own: its code alone names it.
  if (c.isSurrogate() && length == 1) return {codePoint, length};
  return {QStringLiteral("「") + text.mid(position, length) + QStringLiteral("」(") + codePoint +
              QStringLiteral(")"),
          length};
}

qsizetype lineStart(const QString& data, int line) {
  qsizetype start = 0;
  for (int i = 1; i < line; ++i)
    start = data.indexOf(u'\n', start) + 1;
  return start;
}

const QString kUnwritable = QStringLiteral(
    "はライブラリファイルに書き込めない文字です。\r\n別の文字に置き換えてください。");

}  // namespace

PartRefusal partRefusal(const QString& name, const QString& data) {
  for (qsizetype i = 0; i < name.size(); ++i) {
    if (name.at(i) == u'\r' || name.at(i) == u'\n') {
      return {QStringLiteral("部品名に改行を含めることはできません。"), true, i, 1};
    }
  }
  // Line breaks were refused first, so this check and its position concern only characters on the
  // one header line.
  if (const std::size_t at = toolkit::firstUnencodable(viewOf(name)); at != std::u16string::npos) {
    const ShownCharacter shown = showCharacter(name, static_cast<qsizetype>(at));
    return {QStringLiteral("部品名の") + shown.text + kUnwritable, true, static_cast<qsizetype>(at),
            shown.length};
  }
  if (const std::size_t at = toolkit::firstUnencodable(viewOf(data)); at != std::u16string::npos) {
    const auto position = static_cast<qsizetype>(at);
    const ShownCharacter shown = showCharacter(data, position);
    const qsizetype line = data.left(position).count(u'\n') + 1;
    return {QStringLiteral("部品データの%1行目の").arg(line) + shown.text + kUnwritable, false,
            position, shown.length};
  }
  // A result of 0 means no data line looks like a marker; the selection is that whole line without
  // its LF, and the last line, with no LF after it, runs to the end.
  if (const int line = toolkit::library_format::firstMarkerLine(viewOf(data)); line > 0) {
    const qsizetype start = lineStart(data, line);
    const qsizetype end = data.indexOf(u'\n', start);
    const QString text = data.mid(start, end < 0 ? -1 : end - start);
    return {QStringLiteral("部品データの%1行目は部品の始まりか終わりの行(GROUP: や ENDGR:)として"
                           "読まれるため、登録できません。\r\n\r\n%1行目：")
                    .arg(line) +
                text,
            false, start, text.size()};
  }
  return {};
}
