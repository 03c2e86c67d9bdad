#pragma once
// The text one part travels in when it is dragged between part lists: its name, ";" and its
// data, joined, with no header and no escaping.
#include <optional>
#include <string>
#include <string_view>

namespace libcore {

struct TransferredPart {
  std::u16string name;
  std::u16string data;
};

std::u16string makePartTransferText(std::u16string_view name, std::u16string_view data);

// Between two partshelf windows the transfer text also travels in a format of our own, its UTF-16
// code units as little-endian bytes: plain text goes through UTF-8, where the escapes of
// undecodable bytes (and any other lone surrogate) turn into U+FFFD and so arrive as "?".
inline constexpr std::string_view kPartTransferFormat = "application/x-partshelf-part";

std::string encodePartTransferBytes(std::u16string_view text);
// Nothing for an odd number of bytes, which no partshelf window sends.
std::optional<std::u16string> decodePartTransferBytes(std::string_view bytes);

// Splits at the first ";": the name before it, everything after it as the data, so data holding
// ";" arrives whole. A text without ";" carries no part. A name holding ";" cannot travel
// intact: the part arrives under the name before its first ";".
std::optional<TransferredPart> parsePartTransferText(std::u16string_view text);

}  // namespace libcore
