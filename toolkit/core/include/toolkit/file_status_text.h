#pragma once
// Why a file operation failed, in the words the programs show a user: the detail under a
// message box's general text.
#include <string>
#include <string_view>
#include <system_error>

#include "toolkit/file_system.h"

namespace toolkit {

// How a program writes its texts: partshelf1 with fullwidth katakana and "。", partshelf with
// halfwidth katakana and "." ("ﾌｧｲﾙは読み取り専用です.").
enum class TextStyle { Fullwidth, Halfwidth };

// A text written in fullwidth katakana and "。", as the style writes it.
std::u16string styledText(std::u16string_view text, TextStyle style);

// The kind of failure in Japanese, followed by the system's reason in parentheses where it gave
// one, and where the old content is when the file was left part-written; empty for a success.
std::u16string fileStatusText(const FileStatus& status, TextStyle style = TextStyle::Fullwidth);

// The system's reason for a failure in Japanese ("アクセスが拒否されました"); one the programs
// do not expect is named by its number.
std::u16string systemReasonText(const std::error_code& reason);

// What the programs say on opening a library beside which an interrupted save left recovery
// copies; empty when there are none.
std::u16string recoveryNotice(const std::filesystem::path& library,
                              TextStyle style = TextStyle::Fullwidth);

}  // namespace toolkit
