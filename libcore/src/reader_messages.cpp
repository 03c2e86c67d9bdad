/*
 * Turns a ReadReport into text for the user. failureDetail explains a file that was refused or
 * whose read stopped, and unreadPartsNotice warns about text the reader passed over. Each returns
 * an empty string when there is nothing to tell.
 */
#include "libcore/reader_messages.h"

#include "toolkit/text.h"

namespace libcore {
namespace {

// None, and any value not listed, gives an empty cause.
std::u16string_view partProblem(RenderError error) {
  switch (error) {
    case RenderError::Conversion:
      return u"数値でない値があります.";
    case RenderError::Overflow:
      return u"値が範囲を超えています.";
    case RenderError::Capacity:
      return u"ﾗﾝﾄﾞ、ﾗｲﾝ、ﾌﾗｯｼｭが合わせて10,000を超えています.";
    case RenderError::DuplicateName:
      return u"同じ名前の部品が前にあります.";
    case RenderError::None:
      break;
  }
  return {};
}

// "3番目の部品「R1」(12行目): "
std::u16string stopPlace(const ReadReport& report) {
  // The stop is at the part after those read, so 2 parts read and a failure on the next gives
  // "3番目".
  return toolkit::decimal(report.partsRead + 1) + u"番目の部品「" + report.stopPart + u"」(" +
         toolkit::decimal(report.stopLine) + u"行目): ";
}

}  // namespace

std::u16string failureDetail(const ReadReport& report) {
  if (report.outcome == ReadOutcome::NotALibrary) {
    // A file that isn't a library and lacks the older header gets no detail.
    if (!report.classicLibrary) return {};
    return u"partshelf1のﾗｲﾌﾞﾗﾘ(\"[Library]\")です.\r\n"
           u"\"partshelf-cli convert 元のﾌｧｲﾙ 新しいﾌｧｲﾙ\" で変換すると開けます.";
  }
  // Outcomes other than a refusal or a read error, such as a completed read, have nothing to
  // explain here.
  if (report.outcome != ReadOutcome::ReadError) return {};
  switch (report.failure) {
    case ReadFailure::Unreadable:
      return u"ﾌｧｲﾙを読み込めませんでした.";
    case ReadFailure::Empty:
      return u"ﾌｧｲﾙが空です.";
    case ReadFailure::TooLarge:
      return u"ﾌｧｲﾙが大きすぎます.";
    case ReadFailure::BadPart:
      return stopPlace(report) + std::u16string(partProblem(report.renderError));
    case ReadFailure::TooManyParts:
      return toolkit::decimal(report.partsRead) +
             u"個の部品を読み込みました. 読み込める部品は32,767個までです.";
    case ReadFailure::None:
      break;
  }
  return {};
}

std::u16string unreadPartsNotice(const ReadReport& report) {
  // Zero means the reader left no part text unread.
  if (report.unreadLine == 0) return {};
  return u"このﾌｧｲﾙには読み込まれなかった部品があります(" + toolkit::decimal(report.unreadLine) +
         u"行目から).\r\n"
         u"partshelf1では部品として読まれますが、上書き保存するとﾌｧｲﾙから失われます.";
}

}  // namespace libcore
