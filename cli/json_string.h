#pragma once
// Strings and fields of the machine-readable output. The output is strict JSON in UTF-8: a byte
// that no character decodes to is shown as U+FFFD, and the field then gets a twin, its name +
// "_hex", that holds the exact bytes, so nothing is lost.
#include <optional>
#include <string>
#include <string_view>

namespace cli {

// `utf8` as a JSON string literal, quotes included; quotes, backslashes and control characters
// escaped. `utf8` must be valid UTF-8.
std::string jsonString(std::string_view utf8);

// `"key": "text"` for library text (undecodable bytes are held as the escapes of codepage.h),
// followed by `, "key_hex": "…"` with its bytes in code page 932 when the text cannot say them:
// it holds such bytes, or a NUL, which no command-line argument can hold.
std::string jsonField(std::string_view key, std::u16string_view text);
// The same for text read from `bytes`, which get the twin also when the text encodes to other
// bytes (a character with two codes in the code page, read from the other one).
std::string jsonField(std::string_view key, std::u16string_view text, std::string_view bytes);

// The bytes a "_hex" twin gives (as --name-hex takes them back), or nothing for text that is not
// an even number of hex digits.
std::optional<std::string> bytesOfHex(std::string_view hex);

// The same for a path as the command line gave it: the twin holds the argument's own bytes when
// they are not UTF-8.
std::string jsonPathField(std::string_view key, std::string_view argument);

}  // namespace cli
