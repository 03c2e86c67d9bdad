/*
 * Turns a preview draw failure into the cause text the part dialogs show, with the line number
 * first when the failure names a line. Read-back checks always draw at kLargestRatio.
 */
#include "data_fault_text.h"

#include "preview/draw_item.h"

namespace partshelf {
namespace {

// The largest ratio of the preview ratio menu.
constexpr std::int16_t kLargestRatio = 10;

QString problemText(const preview::DrawFailure& failure) {
  switch (failure.error) {
    case libcore::RenderError::Conversion:
      return QStringLiteral("数値でない値があります.");
    case libcore::RenderError::Overflow:
      // A line of 0 means no single value is to blame, so the text names coordinates or the line
      // count instead.
      return failure.line > 0 ? QStringLiteral("値が範囲を超えています.")
                              : QStringLiteral("座標か行数が範囲を超えています.");
    case libcore::RenderError::Capacity:
      return QStringLiteral("LAND, LINE, FLSHが多すぎます(合わせて%1個まで).")
          .arg(preview::kDrawItemCapacity);
    // These two errors have no text, and the result is an empty string.
    case libcore::RenderError::None:
    case libcore::RenderError::DuplicateImageKey:
      break;
  }
  return {};
}

}  // namespace

preview::DrawFailure readBackFailure(std::u16string_view data) {
  return preview::findDrawFailure(data, kLargestRatio);
}

QString describeDrawFailure(const preview::DrawFailure& failure) {
  const QString problem = problemText(failure);
  if (failure.line == 0) return problem;
  return QStringLiteral("%1行目: ").arg(failure.line) + problem;
}

QString nameInUseText() {
  return QStringLiteral("同じ名称の部品が既にあります.");
}

}  // namespace partshelf
