#pragma once
// UTF-8 and path helpers for the places where internal UTF-16 text meets the operating system:
// file paths and the command-line companion's output.
#include <filesystem>
#include <string>
#include <string_view>

namespace toolkit {

// Escaped bytes (see codepage.h) and other lone surrogates become U+FFFD.
std::string toUtf8(std::u16string_view text);
// Malformed UTF-8 becomes U+FFFD.
std::u16string fromUtf8(std::string_view text);

// UTF-8 as POSIX systems use it for file names and arguments, which may hold bytes that are not
// UTF-8 (a name copied from a Japanese Windows system, say). Such bytes become the escapes of
// codepage.h in the text and turn back into the same bytes, so they survive the trip through text.
std::u16string fromSystemUtf8(std::string_view bytes);
std::string toSystemUtf8(std::u16string_view text);

// Every path survives the trip through text: POSIX paths as above, Windows paths (UTF-16, where a
// file name may hold lone surrogates) unit for unit.
std::filesystem::path pathFromText(std::u16string_view text);
std::u16string textFromPath(const std::filesystem::path& path);

// Decimal text of a number, as the programs show counts and keys.
std::u16string decimal(long long value);

}  // namespace toolkit
