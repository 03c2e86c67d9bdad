/*
 * Checks the Japanese messages fileStatusText builds for file failures. As the cases show, a
 * status that carries a system code gives its kind's sentence, then that code's reason in
 * parentheses on a new line, in fullwidth or halfwidth style. A status without one gives only the
 * sentence, and None gives empty text. systemReasonText is tested on its own.
 */
#include "toolkit/file_status_text.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "toolkit/text.h"

namespace toolkit {
namespace {

// The system's reasons in Japanese, in each program's own way of writing: partshelf1's fullwidth
// katakana and "。", partshelf's halfwidth katakana and ".".
TEST(FileStatusText, SaysTheKindAndTheSystemsReasonInJapaneseInEachProgramsStyle) {
  struct Case {
    FileStatus status;
    std::u16string fullwidth;
    std::u16string halfwidth;
  };
  const Case cases[] = {
      {{FileError::ReadOnly, std::make_error_code(std::errc::permission_denied)},
       u"ファイルは読み取り専用です。\n(アクセスが拒否されました)",
       u"ﾌｧｲﾙは読み取り専用です.\n(ｱｸｾｽが拒否されました)"},
      {{FileError::WriteFailed, std::make_error_code(std::errc::no_space_on_device)},
       u"ファイルに書き込めません。\n(ディスクの空き領域が足りません)",
       u"ﾌｧｲﾙに書き込めません.\n(ﾃﾞｨｽｸの空き領域が足りません)"},
      {{FileError::ReadOnly, std::make_error_code(std::errc::read_only_file_system)},
       u"ファイルは読み取り専用です。\n(読み取り専用のファイルシステムです)",
       u"ﾌｧｲﾙは読み取り専用です.\n(読み取り専用のﾌｧｲﾙｼｽﾃﾑです)"},
      {{FileError::Busy},
       u"ほかのプログラムがファイルを変更中です。しばらくしてからやり直してください。",
       u"ほかのﾌﾟﾛｸﾞﾗﾑがﾌｧｲﾙを変更中です.しばらくしてからやり直してください."},
      {{FileError::None}, u"", u""},
  };
  for (const Case& c : cases) {
    // The UTF-8 copy makes a failure message print the expected Japanese readably.
    EXPECT_EQ(fileStatusText(c.status), c.fullwidth) << toUtf8(c.fullwidth);
    EXPECT_EQ(fileStatusText(c.status, TextStyle::Halfwidth), c.halfwidth) << toUtf8(c.halfwidth);
  }
}

TEST(FileStatusText, ReasonsComeFromTheSystemsCodesAndAnUnexpectedOneByItsNumber) {
#ifndef _WIN32
  // The file system reports errno values as system codes.
  EXPECT_EQ(systemReasonText({EACCES, std::system_category()}), u"アクセスが拒否されました");
  EXPECT_EQ(systemReasonText({ENAMETOOLONG, std::system_category()}), u"ファイル名が長すぎます");
#endif
#ifdef EDQUOT
  // Given in the generic category rather than the system one, so the lookup must recognise either
  // category.
  EXPECT_EQ(systemReasonText({EDQUOT, std::generic_category()}),
            u"ディスクの使用量の上限に達しました");
#endif
  // A code with no phrase of its own falls back to a generic text ending in its decimal number.
  const std::error_code odd = std::make_error_code(std::errc::broken_pipe);
  EXPECT_EQ(systemReasonText(odd), u"システムエラー " + decimal(odd.value()));
}

}  // namespace
}  // namespace toolkit
