#include "data_fault_text.h"

namespace partshelf {
namespace {

QString problemText(preview::DataFault::Problem problem) {
  using Problem = preview::DataFault::Problem;
  switch (problem) {
    case Problem::NotANumber:
      return QStringLiteral("数値でない値があります.");
    case Problem::ValueOutOfRange:
      return QStringLiteral("値が範囲を超えています.");
    case Problem::LineTooLong:
      return QStringLiteral("行が長すぎます.");
    case Problem::TooManyLines:
      return QStringLiteral("行が多すぎます(32767行まで).");
    case Problem::TooManyItems:
      return QStringLiteral("LAND, LINE, FLSHが多すぎます(合わせて10000個まで).");
    case Problem::DrawingTooLarge:
      return QStringLiteral("座標が大きすぎて描画できません.");
    case Problem::None:
      break;
  }
  return {};
}

}  // namespace

QString describeDataFault(const preview::DataFault& fault) {
  const QString problem = problemText(fault.problem);
  if (fault.line == 0) return problem;
  return QStringLiteral("%1行目: ").arg(fault.line) + problem;
}

QString nameInUseText() {
  return QStringLiteral("同じ名称の部品が既にあります.");
}

}  // namespace partshelf
