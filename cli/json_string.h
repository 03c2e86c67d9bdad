#pragma once
// JSON string literals for the machine-readable output.
#include <string>
#include <string_view>

namespace cli {

// `text` as a JSON string literal, quotes included, in UTF-8. Quotes, backslashes and control
// characters are escaped; so is a lone surrogate (a byte the code page could not decode), as
// \udcXX, which keeps the byte recoverable instead of turning it into U+FFFD.
std::string jsonString(std::u16string_view text);

}  // namespace cli
