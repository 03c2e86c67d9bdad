#pragma once
// Why a file operation failed, in the words the programs show a user: the detail under a
// message box's general text.
#include <string>

#include "toolkit/file_system.h"

namespace toolkit {

// The kind of failure in Japanese, followed by the system's own reason in parentheses where it
// gave one, and where the old content is when the file was left part-written; empty for a
// success.
std::u16string fileStatusText(const FileStatus& status);

// What the programs say on opening a library beside which an interrupted save left recovery
// copies; empty when there are none.
std::u16string recoveryNotice(const std::filesystem::path& library);

}  // namespace toolkit
