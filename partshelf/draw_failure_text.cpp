/*
 * Turns the first failure findDrawFailure reports for a part's data at a ratio into one line of
 * text, or an empty string when drawing succeeds.
 */
#include "draw_failure_text.h"

#include "preview/draw_failure.h"
#include "preview/draw_item.h"

namespace partshelf {

QString drawFailureText(std::u16string_view data, std::int16_t ratio) {
  using libcore::RenderError;
  const preview::DrawFailure failure = preview::findDrawFailure(data, ratio);
  QString reason;
  switch (failure.error) {
    case RenderError::None:
    // A duplicate name does not stop drawing, so it gets no text here.
    case RenderError::DuplicateName:
      return {};
    case RenderError::Conversion:
      reason = QStringLiteral("数値でない値があります");
      break;
    case RenderError::Overflow:
      reason = QStringLiteral("範囲を超える値があります");
      break;
    case RenderError::Capacity:
      reason =
          QStringLiteral("LAND, LINE, FLSHが%1個を超えています").arg(preview::kDrawItemCapacity);
      break;
  }
  QString text = QStringLiteral("描画できません: ") + reason;
  if (failure.line > 0) text += QStringLiteral(" (%1行目)").arg(failure.line);
  return text + QStringLiteral(".");
}

}  // namespace partshelf
