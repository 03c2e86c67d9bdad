#pragma once
// The messages around reading a library, word for word, for every program that reads one.
#include <string>
#include <string_view>

#include "libcore/library_reader.h"

namespace libcore {

struct ReaderMessage {
  std::u16string_view title;
  std::u16string_view text;
};

// Asked before the groups of a board file are read: information icon, OK and Cancel.
inline constexpr ReaderMessage kBoardFilePrompt{
    u"処理を続けますか？",
    u"PCBﾌｧｲﾙの場合、ｸﾞﾙｰﾌﾟ化されているﾃﾞｰﾀのみﾛｰﾄﾞされます.\r\n"
    u"ｸﾞﾙｰﾌﾟ化されていないものでﾛｰﾄﾞしたいﾃﾞｰﾀがある時はOrvaneでｸﾞﾙｰﾌﾟ化してから再度実行してく"
    u"ださい."};

// Neither a library nor a board file: error icon, OK.
inline constexpr ReaderMessage kNotALibraryMessage{
    u"読み込みｴﾗｰ", u"部品ﾃﾞｰﾀが見つかりませんでした.\r\nPCBﾌｧｲﾙでもLIBﾌｧｲﾙでも無いようです."};

// Any failure while reading: error icon, OK.
inline constexpr ReaderMessage kReadErrorMessage{u"ｴﾗｰ", u"部品ﾃﾞｰﾀの読み込みｴﾗｰ."};

// The message a read with this outcome ends with, or nullptr when it ends silently.
constexpr const ReaderMessage* messageFor(ReadOutcome outcome) {
  switch (outcome) {
    case ReadOutcome::NotALibrary:
      return &kNotALibraryMessage;
    case ReadOutcome::ReadError:
      return &kReadErrorMessage;
    case ReadOutcome::Read:
    case ReadOutcome::BoardDeclined:
      break;
  }
  return nullptr;
}

// The cause behind the message of a read that was refused or stopped, shown below it: which part
// and line and what was wrong, or what to do with a partshelf1 library. Empty when there is none
// to tell.
std::u16string failureDetail(const ReadReport& report);

// Told after a read that passed over parts partshelf1 reads (ReadReport::unreadLine), which a save
// would lose: where the first one is. Empty when there is none.
std::u16string unreadPartsNotice(const ReadReport& report);

}  // namespace libcore
