/*
 * Turns a document's Refusal into the cause line of an error box. refusalCause picks a text by
 * reason and puts the line number first for data reasons that name a line. aboutTheName tells a
 * dialog whether to send the user back to the name box or to the refused data line.
 */
#include "partshelf/refusal_text.h"

#include "preview/draw_item.h"

namespace partshelf {
namespace {

using Reason = libcore::Refusal::Reason;

// Overflow with no line means the coordinates or the line count, not one value.
QString drawProblem(const libcore::Refusal& refusal) {
  switch (refusal.renderError) {
    case libcore::RenderError::Conversion:
      return QStringLiteral("数値でない値があります.");
    case libcore::RenderError::Overflow:
      return refusal.line > 0 ? QStringLiteral("値が範囲を超えています.")
                              : QStringLiteral("座標か行数が範囲を超えています.");
    case libcore::RenderError::Capacity:
      return QStringLiteral("LAND, LINE, FLSHが多すぎます(合わせて%1個まで).")
          .arg(preview::kDrawItemCapacity);
    case libcore::RenderError::None:
    case libcore::RenderError::DuplicateName:
      break;
  }
  return {};
}

// "µ"(U+00B5): the character as it shows, and its code, for characters that look like others.
QString characterText(char32_t character) {
  // Upper-case hex, padded to at least four digits: U+00B5 gives "00B5", while U+1F600 stays
  // "1F600".
  const QString code =
      QString::number(static_cast<uint>(character), 16).toUpper().rightJustified(4, u'0');
  // fromUcs4 with a length of 1 yields a surrogate pair for a character beyond the basic plane.
  return QStringLiteral("\"%1\"(U+%2)").arg(QString::fromUcs4(&character, 1), code);
}

// A line of 0 or less names no line, so the problem shows alone.
QString onLine(int line, const QString& problem) {
  return line > 0 ? QStringLiteral("%1行目: ").arg(line) + problem : problem;
}

}  // namespace

QString refusalCause(const libcore::Refusal& refusal) {
  switch (refusal.reason) {
    case Reason::NameTaken:
      return QStringLiteral("同じ名称の部品が既にあります.");
    case Reason::NameBreaksLine:
      return QStringLiteral("名称に改行は使えません.");
    case Reason::NameUnencodable:
      return QStringLiteral("名称の文字%1はﾗｲﾌﾞﾗﾘﾌｧｲﾙに保存できません.")
          .arg(characterText(refusal.character));
    case Reason::DataUnencodable:
      return onLine(refusal.line, QStringLiteral("文字%1はﾗｲﾌﾞﾗﾘﾌｧｲﾙに保存できません.")
                                      .arg(characterText(refusal.character)));
    case Reason::DataHoldsMarker:
      return onLine(refusal.line,
                    QStringLiteral("\"ENDGR:\"を含む行と\"GROUP:\"で始まる行は部品の区切りと"
                                   "見なされるため使えません."));
    case Reason::DataDoesNotDraw:
      return onLine(refusal.line, drawProblem(refusal));
    case Reason::TooManyParts:
      return QStringLiteral(
          "保存できる部品は32,766個までです. 部品を削除してから追加してください.");
    // These reasons have no cause text and give an empty string.
    case Reason::None:
    case Reason::NoSuchPart:
    case Reason::NothingToUndo:
    case Reason::NothingToRedo:
      break;
  }
  return {};
}

// Only the three name reasons are true. Every other reason, DataDoesNotDraw among them, points the
// dialog at the data box.
bool aboutTheName(const libcore::Refusal& refusal) {
  return refusal.reason == Reason::NameTaken || refusal.reason == Reason::NameBreaksLine ||
         refusal.reason == Reason::NameUnencodable;
}

}  // namespace partshelf
