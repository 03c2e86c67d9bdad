/*
 * Turns a FileStatus into the message a user sees: a sentence for the kind of error, the system's
 * reason in parentheses on a second line, and, when a save left a recovery copy, a note naming
 * that copy. Reasons are matched by portable condition against a fixed table, and any code not in
 * it falls back to its number. styledText applies the Halfwidth style by rewriting katakana, the
 * long-vowel mark, the middle dot and the full stop. Paths are added only after styling, so file
 * names reach the user unchanged.
 */
#include "toolkit/file_status_text.h"

#include <array>
#include <cerrno>
#include <string_view>

#include "toolkit/text.h"

namespace toolkit {
namespace {

// FileError::None yields an empty view, and fileStatusText then leaves out the reason line as
// well.
std::u16string_view kindText(FileError error) {
  switch (error) {
    case FileError::NotFound:
      return u"ファイルが見つかりません。";
    case FileError::NotAFile:
      return u"通常のファイルではありません。";
    case FileError::OpenFailed:
      return u"ファイルを開けません。";
    case FileError::ReadFailed:
      return u"ファイルを読み込めません。";
    case FileError::TooLarge:
      return u"ファイルが大きすぎます (2 GiB まで)。";
    case FileError::ReadOnly:
      return u"ファイルは読み取り専用です。";
    case FileError::Busy:
      return u"ほかのプログラムがファイルを変更中です。しばらくしてからやり直してください。";
    case FileError::WriteFailed:
      return u"ファイルに書き込めません。";
    case FileError::None:
      break;
  }
  return {};
}

// The reasons a user meets with library files, by the portable condition the system's own code
// stands for.
struct Reason {
  std::errc condition;
  std::u16string_view text;
};
// Matching an error_code against a std::errc goes through the code's own category, so a Windows
// code and a POSIX code with the same meaning both find the same entry.
constexpr Reason kReasons[] = {
    {std::errc::permission_denied, u"アクセスが拒否されました"},
    {std::errc::operation_not_permitted, u"その操作は許可されていません"},
    {std::errc::no_space_on_device, u"ディスクの空き領域が足りません"},
    {std::errc::read_only_file_system, u"読み取り専用のファイルシステムです"},
    {std::errc::filename_too_long, u"ファイル名が長すぎます"},
    {std::errc::no_such_file_or_directory, u"ファイルまたはフォルダがありません"},
    {std::errc::not_a_directory, u"パスの途中にフォルダでないものがあります"},
    {std::errc::is_a_directory, u"フォルダです"},
    {std::errc::file_too_large, u"ファイルが大きすぎます"},
    {std::errc::file_exists, u"同じ名前のファイルがすでにあります"},
    {std::errc::io_error, u"入出力エラーが起きました"},
    {std::errc::device_or_resource_busy, u"ファイルが使用中です"},
    {std::errc::text_file_busy, u"ファイルが使用中です"},
    {std::errc::too_many_files_open, u"開いているファイルが多すぎます"},
    {std::errc::too_many_files_open_in_system, u"開いているファイルが多すぎます"},
    {std::errc::too_many_symbolic_link_levels, u"シンボリックリンクが多すぎるか循環しています"},
    {std::errc::not_enough_memory, u"メモリが足りません"},
    {std::errc::cross_device_link, u"別のドライブへは移せません"},
    {std::errc::invalid_argument, u"ファイル名か指定が正しくありません"},
    {std::errc::timed_out, u"時間切れになりました"},
};

// Halfwidth forms of the katakana U+30A1 to U+30F6, voiced ones as two characters.
constexpr std::array<std::u16string_view, 0x30F6 - 0x30A1 + 1> kHalfwidthKatakana = {
    u"ｧ",  u"ｱ",  u"ｨ",  u"ｲ",  u"ｩ",  u"ｳ",  u"ｪ",  u"ｴ",  u"ｫ",  u"ｵ",  u"ｶ",  u"ｶﾞ", u"ｷ",
    u"ｷﾞ", u"ｸ",  u"ｸﾞ", u"ｹ",  u"ｹﾞ", u"ｺ",  u"ｺﾞ", u"ｻ",  u"ｻﾞ", u"ｼ",  u"ｼﾞ", u"ｽ",  u"ｽﾞ",
    u"ｾ",  u"ｾﾞ", u"ｿ",  u"ｿﾞ", u"ﾀ",  u"ﾀﾞ", u"ﾁ",  u"ﾁﾞ", u"ｯ",  u"ﾂ",  u"ﾂﾞ", u"ﾃ",  u"ﾃﾞ",
    u"ﾄ",  u"ﾄﾞ", u"ﾅ",  u"ﾆ",  u"ﾇ",  u"ﾈ",  u"ﾉ",  u"ﾊ",  u"ﾊﾞ", u"ﾊﾟ", u"ﾋ",  u"ﾋﾞ", u"ﾋﾟ",
    u"ﾌ",  u"ﾌﾞ", u"ﾌﾟ", u"ﾍ",  u"ﾍﾞ", u"ﾍﾟ", u"ﾎ",  u"ﾎﾞ", u"ﾎﾟ", u"ﾏ",  u"ﾐ",  u"ﾑ",  u"ﾒ",
    u"ﾓ",  u"ｬ",  u"ﾔ",  u"ｭ",  u"ﾕ",  u"ｮ",  u"ﾖ",  u"ﾗ",  u"ﾘ",  u"ﾙ",  u"ﾚ",  u"ﾛ",  u"ﾜ",
    u"ﾜ",  u"ｲ",  u"ｴ",  u"ｦ",  u"ﾝ",  u"ｳﾞ", u"ｶ",  u"ｹ",
};

// partshelf's way of writing: katakana in their halfwidth forms, sentences ending with ".".
std::u16string halfwidth(std::u16string_view text) {
  std::u16string out;
  // A size hint only: voiced kana become two characters, so the result can grow past the input's
  // length.
  out.reserve(text.size());
  for (const char16_t c : text) {
    // The katakana's offset from U+30A1 indexes the table. U+30A1 gives entry 0 and U+30F6 gives
    // entry 85, the last of the 86.
    if (c >= 0x30A1 && c <= 0x30F6) {
      out += kHalfwidthKatakana[c - 0x30A1];
    } else if (c == u'ー') {
      out += u'ｰ';
    } else if (c == u'・') {
      out += u'･';
    } else if (c == u'。') {
      out += u'.';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::u16string styledText(std::u16string_view text, TextStyle style) {
  return style == TextStyle::Halfwidth ? halfwidth(text) : std::u16string(text);
}

std::u16string systemReasonText(const std::error_code& reason) {
#ifdef EDQUOT  // no portable name of its own
  // Comparing default conditions lets a system_category code whose value is EDQUOT match the
  // generic one.
  if (reason.default_error_condition() == std::error_condition(EDQUOT, std::generic_category()))
    return u"ディスクの使用量の上限に達しました";
#endif
  // The first entry whose condition matches wins.
  for (const Reason& known : kReasons) {
    if (reason == known.condition) return std::u16string(known.text);
  }
  // For a code such as 1234 that is not in the table, the fixed prefix is followed by the digits
  // 1234.
  return u"システムエラー " + decimal(reason.value());
}

std::u16string fileStatusText(const FileStatus& status, TextStyle style) {
  std::u16string text(kindText(status.error));
  // The reason is added only under a kind text and only for a nonzero code; a status of None
  // yields an empty string.
  if (!text.empty() && status.reason) text += u"\n(" + systemReasonText(status.reason) + u")";
  // Styled before the copy's path is appended, so a path is never rewritten.
  text = styledText(text, style);
  if (!status.recoveryCopy.empty()) {
    // The copy's name is the file system's, whatever the style.
    text += styledText(
                u"\nファイルは書きかけのまま残りました。変更前の内容は次のファイルにあります：\n",
                style) +
            textFromPath(status.recoveryCopy);
  }
  return text;
}

std::u16string recoveryNotice(const std::filesystem::path& library, TextStyle style) {
  const std::vector<std::filesystem::path> copies = recoveryCopiesOf(library);
  // No copies give an empty string, which callers can test for.
  if (copies.empty()) return {};
  std::u16string text = styledText(
      u"このライブラリの保存が中断されました。保存前の内容は次のファイルに残っています：", style);
  // The names of the copies are the file system's, whatever the style.
  for (const std::filesystem::path& copy : copies)
    text += u"\n" + textFromPath(copy);
  return text;
}

}  // namespace toolkit
