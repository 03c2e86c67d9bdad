#pragma once
// Library text for people to read, where the exact bytes matter: a byte that no character
// decodes to is shown as "\xNN" (its value in hexadecimal) rather than as U+FFFD, so that two
// such bytes never look the same.
#include <string>
#include <string_view>

namespace cli {

// UTF-8 with each CR LF as LF and undecodable bytes as "\xNN".
std::string readableText(std::u16string_view text);

// The same for a name on one line of output: control characters (line ends, tabs, escape
// sequences) are also shown as "\xNN", so that no name can break or forge a line.
std::string oneLineText(std::u16string_view text);

}  // namespace cli
