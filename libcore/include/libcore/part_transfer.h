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

// Between two partshelf windows the part also travels in a format of our own, exactly: the
// number of UTF-16 code units of its name (four bytes), then the code units of its name and of its
// data, each as two bytes, low byte first. The name travels whole, ";" and all, and so do
// undecodable bytes, whose escapes plain text (which goes through UTF-8) turns into "?".
inline constexpr std::string_view kPartTransferFormat = "application/x-partshelf-part";

std::string encodePartTransferBytes(std::u16string_view name, std::u16string_view data);
// Nothing for bytes no partshelf window sends.
std::optional<TransferredPart> decodePartTransferBytes(std::string_view bytes);

// Splits plain text at the first ";": the name before it, everything after it as the data, so
// data holding ";" arrives whole. A text without ";" carries no part. In plain text a name holding
// ";" cannot travel intact (the part arrives under the name before its first ";"), which is why
// partshelf windows prefer the exact format.
std::optional<TransferredPart> parsePartTransferText(std::u16string_view text);

}  // namespace libcore
